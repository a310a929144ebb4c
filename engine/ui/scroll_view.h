#pragma once
// A scrolling list: items laid out one after another (top to bottom, or left to right), clipped
// to the view's rectangle. A drag scrolls it, with a bounce back at the ends; every change of
// scroll position reports a scroll event. A tap that does not scroll reports selection started
// and then selection ended with the index of the item under the touch.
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
    void setContentSize(const Size& size) override;
    void update(float dt) override;
    void onEnter() override;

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
    long itemIndexAt(const Vec2& worldPoint) const;

    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, dragging_ = false, tapCandidate_ = false;
    std::vector<Widget*> items_;  // children
    Node* container_ = nullptr;   // child that holds the items and moves when scrolling
    float offset_ = 0, velocity_ = 0;
    Vec2 touchStart_;
    long selectedIndex_ = -1;
    SelectionCallback selectionCallback_;
    ScrollCallback scrollCallback_;
};

}  // namespace engine
