#pragma once
// A scrolling list: items laid out one after another (top to bottom, or left to right), clipped
// to the view's rectangle. A drag scrolls it, with a bounce back at the ends; every change of
// scroll position reports a scroll event. A tap that does not scroll reports selection started
// and then selection ended with the index of the item under the touch.
//
// Touches: a widget inside an item that claims a touch (an enabled, touch-enabled button, say)
// hands every phase to the list first (interceptTouch). A touch that no such widget claims -
// empty item space, a label, a disabled button - is claimed by the list itself.
//   - Either way, a touch that moves more than a few points along the direction becomes a
//     drag: the list scrolls with it and the widget, if any, gets CANCELED.
//   - Selection is reported only for a tap on a widget inside an item: the touch began on it,
//     did not become a drag and was released on it. Both events, ON_SELECTED_ITEM_START and
//     then ON_SELECTED_ITEM_END, come at the release, after which getCurSelectedIndex() is the
//     index of the item holding that widget. A tap the list claims itself selects nothing, so
//     a disabled button or a bare panel cannot be chosen.
// Scroll events: SCROLLING for every change of offset; while an overshoot springs back after
// a release, each step also reports the bounce of that end (BOUNCE_TOP / BOUNCE_BOTTOM, or
// BOUNCE_LEFT / BOUNCE_RIGHT).
#include <functional>
#include <vector>

#include "engine/ui/layout.h"

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    enum class ScrollEventType { SCROLLING, BOUNCE_TOP, BOUNCE_BOTTOM, BOUNCE_LEFT, BOUNCE_RIGHT, SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT };
    using SelectionCallback = std::function<void(Node* sender, EventType type)>;
    using ScrollCallback = std::function<void(Node* sender, ScrollEventType type)>;

    static ScrollView* create();
    bool init() override;
    const char* className() const override { return "ScrollView"; }

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // Items are the list's entries, laid out in order from the top (or left) edge.
    void pushBackCustomItem(Widget* item);
    const std::vector<Widget*>& getItems() const { return items_; }
    Widget* getItem(std::size_t index) const;
    long getCurSelectedIndex() const { return selectedIndex_; }

    void addEventListener(SelectionCallback callback) { selectionCallback_ = std::move(callback); }
    void addScrollViewEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    // Scroll offset of the items along the direction (0: at the start; positive: scrolled on).
    float getScrollOffset() const { return offset_; }
    void setScrollOffset(float offset);  // clamped to the scrollable range; reports SCROLLING
    float getMaxScrollOffset() const;
    // No finger on it, no fling and no spring-back under way.
    bool isAtRest() const;
    void setContentSize(const Size& size) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Widgets inside the list hand their touches here first; returns true once the list has
    // taken the touch over as a drag (the widget then cancels its press).
    bool interceptTouch(Widget* from, Touch* touch, TouchEventType phase);

protected:
    ScrollView() = default;
    bool handleTouchBegan(Touch* touch) override;
    void handleTouchMoved(Touch* touch) override;
    void handleTouchEnded(Touch* touch) override;
    void handleTouchCancelled(Touch* touch) override;
    void relayout();
    void reportScroll(ScrollEventType type);
    // Index of the item that holds `node` (the item itself or a descendant); -1 for none.
    long itemIndexOf(const Node* node) const;

private:
    float along(Vec2 v) const;  // the component of a finger's movement that scrolls
    float viewLength() const;
    float contentLength() const;
    void placeContainer();
    void moveTo(float offset);
    void dragBy(float distance);
    void springBack(float end, float dt);
    void coast(float dt);
    void select(long index);
    void wakeIfMoving();

protected:
    Direction direction_ = Direction::VERTICAL;
    // touching_: a touch is held on the list or on a widget in it; dragging_: it has become a
    // drag; tapCandidate_: it began on a widget inside an item.
    bool bounce_ = false, touching_ = false, dragging_ = false, tapCandidate_ = false;
    std::vector<Widget*> items_;  // children
    Node* container_ = nullptr;   // child that holds the items and moves when scrolling
    float offset_ = 0, velocity_ = 0;  // velocity_ in points per second, along the offset
    float frameDrag_ = 0;              // dragged since the last update, for the fling speed
    Vec2 touchStart_;
    long selectedIndex_ = -1;
    SelectionCallback selectionCallback_;
    ScrollCallback scrollCallback_;
};

}  // namespace engine
