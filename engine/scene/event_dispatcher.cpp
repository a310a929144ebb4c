#include "engine/scene/event_dispatcher.h"

#include <algorithm>
#include <memory>

#include "engine/base/frame_change.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

Vec2 toDesign(Vec2 locationInView) {
    const View* view = Director::instance().getView();
    return view ? view->pixelToDesign(locationInView) : locationInView;
}

// Registered, switched on and bound to a node of the running scene.
bool reachable(const EventListener& listener, const Node* node) {
    return node && listener.isEnabled() && node->isRunning();
}

// Front-most node first; for equal draw orders (nodes not drawn yet) the later listener first.
template <class L>
std::vector<RefPtr<L>> frontFirst(std::vector<RefPtr<L>> listeners) {
    std::reverse(listeners.begin(), listeners.end());
    std::stable_sort(listeners.begin(), listeners.end(), [](const RefPtr<L>& a, const RefPtr<L>& b) {
        return a->getNode()->getDrawOrder() > b->getNode()->getDrawOrder();
    });
    return listeners;
}

}  // namespace

// A touch between its began and its end, with the listeners that claimed it.
struct EventDispatcher::ActiveTouch {
    Touch touch;
    std::vector<RefPtr<TouchListener>> claimers;

    // Moves the touch and tells its claimers. Switched off, the dispatcher tells nobody.
    void tell(Vec2 locationInView, TouchCallback callback, bool enabled) {
        touch.moveTo(locationInView, toDesign(locationInView));
        if (!enabled) return;
        const std::vector<RefPtr<TouchListener>> listeners = claimers;
        for (const RefPtr<TouchListener>& listener : listeners) {
            if (!reachable(*listener, listener->getNode()) || !((*listener).*callback)) continue;
            RefPtr<Node> keepNode(listener->getNode());
            ((*listener).*callback)(&touch);
        }
    }
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { clear(); }

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    RefPtr<EventListener> keep(listener);  // unbinding may drop the only other reference
    removeListener(listener);
    listener->node_ = node;
    listeners_.push_back(std::move(keep));
}

void EventDispatcher::removeListener(EventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // Unbound first: a dispatch in progress that still holds the listener then skips it.
    RefPtr<EventListener> dropped = std::move(*it);
    dropped->node_ = nullptr;
    listeners_.erase(it);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    std::vector<RefPtr<EventListener>> dropped;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if ((*it)->node_ == node) {
            (*it)->node_ = nullptr;
            dropped.push_back(std::move(*it));
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventDispatcher::clear() {
    std::vector<RefPtr<EventListener>> dropped;
    dropped.swap(listeners_);
    for (const RefPtr<EventListener>& listener : dropped) listener->node_ = nullptr;
    touches_.clear();
}

// Input may change what is shown, whoever hears it.
void EventDispatcher::touchBegan(int id, Vec2 locationInView) {
    markFrameChanged();
    if (!enabled_) return;
    // A second began for a finger still down: the first touch is over for its claimers.
    touchCancelled(id, locationInView);

    std::vector<RefPtr<TouchListener>> candidates;
    for (const RefPtr<EventListener>& listener : listeners_) {
        auto* touchListener = dynamic_cast<TouchListener*>(listener.get());
        const Node* node = listener->node_;
        if (touchListener && reachable(*listener, node) && node->isVisibleInTree()) candidates.emplace_back(touchListener);
    }
    auto active = std::make_unique<ActiveTouch>(ActiveTouch{Touch(id, locationInView, toDesign(locationInView)), {}});
    for (const RefPtr<TouchListener>& listener : frontFirst(std::move(candidates))) {
        // Earlier callbacks may have removed this listener, its node or switched input off.
        if (!enabled_) break;
        if (!reachable(*listener, listener->node_) || !listener->onTouchBegan) continue;
        RefPtr<Node> keepNode(listener->node_);
        if (!listener->onTouchBegan(&active->touch)) continue;
        active->claimers.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    if (!active->claimers.empty() && enabled_) touches_.push_back(std::move(active));
}

void EventDispatcher::touchMoved(int id, Vec2 locationInView) {
    markFrameChanged();
    if (!enabled_) return;
    const auto it = findTouch(id);
    if (it != touches_.end()) (*it)->tell(locationInView, &TouchListener::onTouchMoved, enabled_);
}

void EventDispatcher::touchEnded(int id, Vec2 locationInView) {
    finishTouch(id, locationInView, &TouchListener::onTouchEnded);
}

void EventDispatcher::touchCancelled(int id, Vec2 locationInView) {
    finishTouch(id, locationInView, &TouchListener::onTouchCancelled);
}

std::vector<std::unique_ptr<EventDispatcher::ActiveTouch>>::iterator EventDispatcher::findTouch(int id) {
    return std::find_if(touches_.begin(), touches_.end(),
                        [id](const std::unique_ptr<ActiveTouch>& t) { return t->touch.getId() == id; });
}

// The touch is over before its claimers hear of it, so a callback that starts a new touch with
// the same id does not find this one. Switched off, the dispatcher still forgets it.
void EventDispatcher::finishTouch(int id, Vec2 locationInView, TouchCallback callback) {
    markFrameChanged();
    const auto it = findTouch(id);
    if (it == touches_.end()) return;
    const std::unique_ptr<ActiveTouch> active = std::move(*it);
    touches_.erase(it);
    active->tell(locationInView, callback, enabled_);
}

void EventDispatcher::keyReleased(KeyCode key) {
    markFrameChanged();
    if (!enabled_) return;
    std::vector<RefPtr<KeyListener>> candidates;
    for (const RefPtr<EventListener>& listener : listeners_) {
        auto* keyListener = dynamic_cast<KeyListener*>(listener.get());
        if (keyListener && reachable(*listener, listener->node_)) candidates.emplace_back(keyListener);
    }
    for (const RefPtr<KeyListener>& listener : frontFirst(std::move(candidates))) {
        if (!enabled_) break;
        if (!reachable(*listener, listener->getNode()) || !listener->onKeyReleased) continue;
        RefPtr<Node> keepNode(listener->getNode());
        listener->onKeyReleased(key);
    }
}

void EventDispatcher::frameRefitted() {
    markFrameChanged();
    std::vector<RefPtr<RefitListener>> bound;
    for (const RefPtr<EventListener>& listener : listeners_)
        if (auto* refit = dynamic_cast<RefitListener*>(listener.get()); refit && refit->node_) bound.emplace_back(refit);
    for (const RefPtr<RefitListener>& listener : bound) {
        // An earlier listener may have removed this one or its node.
        if (!listener->getNode() || !listener->isEnabled() || !listener->onRefit) continue;
        RefPtr<Node> keepNode(listener->getNode());
        listener->onRefit();
    }
}

}  // namespace engine
