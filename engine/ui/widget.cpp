/*
 * Turns the touches of one finger into a press on one node. The listener filters by touch id and
 * calls the handleTouch methods, which update the highlight and report to the callback. An
 * enclosing ScrollView sees each phase before it is reported and can end the press through
 * cancelTouch. Two states are kept apart for this: touchId_ is the finger being followed,
 * tracking_ whether its press is still alive, so after a list takes over, the finger is still
 * followed but no longer presses.
 */
#include "engine/ui/widget.h"

#include "engine/scene/director.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace engine {

Widget* Widget::create() {
    return initAndAutorelease(new Widget());
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    updateListener();
}

void Widget::setEnabled(bool enabled) { enabled_ = enabled; }

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Tested in the widget's own space, so position, scale and rotation of the widget and its
    // ancestors are accounted for.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

void Widget::onEnter() {
    Node::onEnter();
    // updateListener registers only a running node, so this has to follow Node::onEnter.
    updateListener();
}

void Widget::onExit() {
    // A touch in progress ends here without a report: the widget is leaving the scene.
    tracking_ = false;
    touchId_ = -1;
    setHighlighted(false);
    Node::onExit();
    // The node no longer runs, so this call only removes the listener.
    updateListener();
}

void Widget::updateListener() {
    EventDispatcher& events = Director::instance().getEventDispatcher();
    // Removing before adding keeps the listener from being registered twice.
    if (listener_) events.removeListener(listener_.get());
    if (!touchEnabled_ || !isRunning()) return;
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* touch) {
            if (touchId_ >= 0) return false;  // one touch at a time
            // Set before the handler runs: if a BEGAN callback takes the widget out of the scene,
            // onExit resets the id and the later phases of this touch no longer match.
            touchId_ = touch->getId();
            if (handleTouchBegan(touch)) return true;
            touchId_ = -1;
            return false;
        };
        listener_->onTouchMoved = [this](Touch* touch) {
            if (touch->getId() == touchId_) handleTouchMoved(touch);
        };
        listener_->onTouchEnded = [this](Touch* touch) {
            if (touch->getId() != touchId_) return;
            touchId_ = -1;
            handleTouchEnded(touch);
        };
        listener_->onTouchCancelled = [this](Touch* touch) {
            if (touch->getId() != touchId_) return;
            touchId_ = -1;
            handleTouchCancelled(touch);
        };
    }
    events.addListener(listener_.get(), this);
}

bool Widget::claimsTouchAt(const Vec2& worldPoint) const {
    return enabled_ && isVisibleInTree() && hitTest(worldPoint) && insideClippingAncestors(worldPoint);
}

bool Widget::handleTouchBegan(Touch* touch) {
    if (!claimsTouchAt(touch->getLocation())) return false;
    tracking_ = true;
    setHighlighted(true);
    // The result is not needed, as a list takes a touch over only on a move.
    if (ScrollView* list = enclosingScrollView()) list->interceptTouch(this, touch, TouchEventType::BEGAN);
    report(TouchEventType::BEGAN);
    return true;
}

void Widget::handleTouchMoved(Touch* touch) {
    ScrollView* list = enclosingScrollView();
    // On the move that becomes a drag, the list calls cancelTouch from within interceptTouch, so
    // CANCELED has gone out before this returns.
    if (list && list->interceptTouch(this, touch, TouchEventType::MOVED)) return;  // the list drags
    if (!tracking_) return;
    const Vec2 point = touch->getLocation();
    setHighlighted(hitTest(point) && insideClippingAncestors(point));
    report(TouchEventType::MOVED);
}

void Widget::handleTouchEnded(Touch* touch) {
    const Vec2 point = touch->getLocation();
    const bool pressed = tracking_;
    const bool inside = pressed && enabled_ && hitTest(point) && insideClippingAncestors(point);
    // The release point decides; the list reads the highlight to tell a tap on this widget.
    if (pressed) setHighlighted(inside);
    // Passed on even when the press was cancelled, since the list needs the end of the touch to
    // leave its own drag state.
    if (ScrollView* list = enclosingScrollView()) list->interceptTouch(this, touch, TouchEventType::ENDED);
    if (!pressed) return;
    tracking_ = false;
    // Cleared before the report, so the callback sees a widget that is no longer pressed.
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        report(TouchEventType::CANCELED);
    }
}

void Widget::handleTouchCancelled(Touch* touch) {
    if (ScrollView* list = enclosingScrollView()) list->interceptTouch(this, touch, TouchEventType::CANCELED);
    cancelTouch();
}

void Widget::cancelTouch() {
    // Limits a press to one CANCELED: when a drag has already ended it, a later cancel does
    // nothing.
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

void Widget::releaseUpEvent() { report(TouchEventType::ENDED); }

void Widget::report(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy, so that a callback that sets a new one does not destroy the one running.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* list = dynamic_cast<ScrollView*>(node)) return list;
    }
    return nullptr;
}

bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
    // Checks every clipping ancestor, not just the nearest, so a button scrolled out of its list's
    // view cannot be pressed there.
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* panel = dynamic_cast<Layout*>(node);
        if (panel && panel->isClippingEnabled() && !panel->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    // Assigned before the hook, because overrides read highlighted_ to choose their look.
    highlighted_ = highlighted;
    onPressStateChanged();
}

}  // namespace engine
