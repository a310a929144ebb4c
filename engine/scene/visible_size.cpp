/*
 * Sizes a node to the visible area and registers a refit listener that keeps it so.
 */
#include "engine/scene/visible_size.h"

#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/node.h"

namespace engine {

void sizeToVisibleArea(Node* node) {
    Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    node->setContentSize(visible);
    RefitListener* listener = RefitListener::create();
    listener->onRefit = [node, last = visible]() mutable {
        const Size now = Director::instance().getVisibleSize();
        if (node->getContentSize() == last) node->setContentSize(now);
        // Moves on even when the node kept its own size, so each refit compares with the area just
        // before it.
        last = now;
    };
    director.getEventDispatcher().addListener(listener, node);
}

}  // namespace engine
