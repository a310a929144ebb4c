#pragma once
// The shared press behaviour of buttons, check boxes, menu items and list rows. A widget with
// touches enabled registers its own swallowing touch listener while it is running. Per touch:
//   began   - the touch starts inside the widget (visible, enabled, inside every clipping
//             ancestor): the widget is highlighted and reports BEGAN;
//   moved   - reports MOVED; the highlight follows whether the touch is still inside;
//   ended   - released inside: ENDED; released outside: CANCELED;
//   a scrolling ancestor that takes the touch over for a drag sends CANCELED.
#include <functional>

#include "engine/scene/event_listener.h"
#include "engine/scene/node.h"

namespace engine {

class ScrollView;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using TouchCallback = std::function<void(Node* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;
    const char* className() const override { return "Widget"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget ignores touches (and shows its disabled look where it has one).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Whether the point (design points, world space) lies on the widget.
    virtual bool hitTest(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;

    // Called by an enclosing scroll view that takes a touch over.
    void cancelTouch();

protected:
    Widget() = default;
    ~Widget() override = default;
    virtual void onPressStateChanged() {}
    virtual bool handleTouchBegan(Touch* touch);
    virtual void handleTouchMoved(Touch* touch);
    virtual void handleTouchEnded(Touch* touch);
    virtual void handleTouchCancelled(Touch* touch);
    virtual void releaseUpEvent();  // a release on the widget
    void report(TouchEventType type);
    // The nearest ancestor that scrolls, which sees the touches of the widgets inside it.
    ScrollView* enclosingScrollView() const;
    bool insideClippingAncestors(const Vec2& worldPoint) const;
    // Whether a touch starting at the point is this widget's: enabled, shown, on it and not
    // clipped away.
    bool claimsTouchAt(const Vec2& worldPoint) const;
    void setHighlighted(bool highlighted);
    // The listener is registered exactly while touches are enabled and the widget is running.
    void updateListener();

    // Made on first use; the widget keeps a reference of its own, so the listener outlives a
    // removal from the dispatcher in the middle of its own callback.
    RefPtr<TouchListener> listener_;
    bool touchEnabled_ = false, enabled_ = true, highlighted_ = false, tracking_ = false;
    int touchId_ = -1;  // the touch the listener holds, -1 for none
    TouchCallback touchCallback_;
};

}  // namespace engine
