#pragma once
// Listeners bound to a node. They receive events only while their node is in the running
// scene; the node drawn in front is asked first.
#include <functional>

#include "engine/base/ref_counted.h"
#include "engine/scene/touch.h"

namespace engine {

class Node;

class EventListener : public RefCounted {
public:
    Node* getNode() const { return node_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // not retained: the dispatcher drops the listener when the node goes
    bool enabled_ = true;
};

// One touch at a time. A began that returns true claims the touch: its moved, ended and
// cancelled events then go to this listener only. With swallowing on, a claimed touch is not
// offered to the listeners behind.
class TouchListener : public EventListener {
public:
    static TouchListener* create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class KeyListener : public EventListener {
public:
    static KeyListener* create();
    std::function<void(KeyCode)> onKeyReleased;
};

// Told after the frame changed size and the view refitted the design area onto it, so that a
// node laid out from the visible area can follow it. Heard by every bound node, running or
// not: a scene waiting to come in must fit the frame it will be shown in.
class RefitListener : public EventListener {
public:
    static RefitListener* create();
    std::function<void()> onRefit;
};

}  // namespace engine
