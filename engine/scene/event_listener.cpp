/*
 * Hands out listeners already autoreleased and with empty callbacks; the caller fills those in and
 * adds the listener to the dispatcher, whose reference then keeps it alive.
 */
#include "engine/scene/event_listener.h"

namespace engine {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

RefitListener* RefitListener::create() {
    auto* listener = new RefitListener();
    listener->autorelease();
    return listener;
}

}  // namespace engine
