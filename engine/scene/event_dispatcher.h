#pragma once
// Delivers touches and key releases to listeners bound to nodes of the running scene,
// front-most node first (the order of the last draw).
#include <memory>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener until its node is cleaned up or it is removed.
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    // Touches or keys to nobody (scene transitions).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Input from the platform: location in frame pixels (y down); the dispatcher converts it to
    // design points through the director's view.
    void touchBegan(int id, Vec2 locationInView);
    void touchMoved(int id, Vec2 locationInView);
    void touchEnded(int id, Vec2 locationInView);
    void touchCancelled(int id, Vec2 locationInView);
    void keyReleased(KeyCode key);
    // The frame was refitted: every refit listener bound to a node hears it, in the order
    // they were added.
    void frameRefitted();

    // Drop all listeners and touches in progress (tests, shutdown).
    void clear();

private:
    struct ActiveTouch;
    using TouchCallback = std::function<void(Touch*)> TouchListener::*;
    std::vector<std::unique_ptr<ActiveTouch>>::iterator findTouch(int id);
    void finishTouch(int id, Vec2 locationInView, TouchCallback callback);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<std::unique_ptr<ActiveTouch>> touches_;
    bool enabled_ = true;
};

}  // namespace engine
