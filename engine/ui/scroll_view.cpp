#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/item_strip.h"

namespace engine {

namespace {
constexpr float kDragThreshold = 10;      // points along the direction before a touch is a drag
constexpr float kDragResistance = 0.5f;   // share of a drag that moves the items beyond an end
constexpr float kMaxOvershoot = 0.5f;     // of the view's length
constexpr float kSpringRate = 12;         // 1/s: how fast an overshoot springs back
constexpr float kSettleDistance = 0.5f;   // points: nearer than this, the spring snaps to the end
constexpr float kFriction = 4;            // 1/s: decay of a fling's speed
constexpr float kStopSpeed = 20;          // points/s: a slower fling stops
// The finger's smoothed speed forgets half of itself in this time, so a finger held still
// before its release comes to rest however few frames the hold gets (a slow device's).
constexpr float kSpeedHalfLife = 1.0f / 60;  // s
}  // namespace

ScrollView* ScrollView::create() { return initAndAutorelease(new ScrollView()); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    container_ = ItemStrip::create();
    addChild(container_);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    relayout();
}

void ScrollView::pushBackCustomItem(Widget* item) {
    if (!item) return;
    items_.push_back(item);
    container_->addChild(item);
    relayout();
}

Widget* ScrollView::getItem(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    relayout();
}

void ScrollView::onEnter() {
    Layout::onEnter();
    relayout();  // items may have been resized since they were added
}

void ScrollView::onExit() {
    touching_ = dragging_ = tapCandidate_ = false;  // a held touch ends with the visit
    unscheduleUpdate();
    Layout::onExit();
}

// The per-frame update runs only while a finger is on the list or its items still move, so
// a list at rest asks for no frames.
void ScrollView::wakeIfMoving() {
    const bool moving = touching_ || velocity_ != 0 || offset_ != std::clamp(offset_, 0.f, getMaxScrollOffset());
    if (moving && isRunning()) scheduleUpdate();
}

float ScrollView::getMaxScrollOffset() const { return std::max(0.f, contentLength() - viewLength()); }

void ScrollView::setScrollOffset(float offset) {
    velocity_ = 0;
    moveTo(std::clamp(offset, 0.f, getMaxScrollOffset()));
}

bool ScrollView::isAtRest() const {
    return !touching_ && velocity_ == 0 && offset_ == std::clamp(offset_, 0.f, getMaxScrollOffset());
}

float ScrollView::along(Vec2 v) const { return direction_ == Direction::VERTICAL ? v.y : -v.x; }

float ScrollView::viewLength() const {
    return direction_ == Direction::VERTICAL ? contentSize_.height : contentSize_.width;
}

float ScrollView::contentLength() const {
    float length = 0;
    for (const Widget* item : items_) {
        const Size size = item->getBoundingBox().size;
        length += direction_ == Direction::VERTICAL ? size.height : size.width;
    }
    return length;
}

void ScrollView::relayout() {
    if (!container_) return;  // the base class sizes the view before init has made it
    float run = 0;
    for (Widget* item : items_) {
        // Place by the bounding box, whatever the item's anchor and scale.
        item->setPosition(Vec2());
        const Rect box = item->getBoundingBox();
        Vec2 corner;
        if (direction_ == Direction::VERTICAL) {
            corner = Vec2((contentSize_.width - box.size.width) / 2, contentSize_.height - run - box.size.height);
            run += box.size.height;
        } else {
            corner = Vec2(run, (contentSize_.height - box.size.height) / 2);
            run += box.size.width;
        }
        item->setPosition(corner - box.origin);
    }
    placeContainer();
    wakeIfMoving();  // a shorter content may leave the offset beyond the end
}

void ScrollView::placeContainer() {
    container_->setPosition(direction_ == Direction::VERTICAL ? Vec2(0, offset_) : Vec2(-offset_, 0));
}

void ScrollView::moveTo(float offset) {
    if (offset == offset_) return;
    offset_ = offset;
    placeContainer();
    reportScroll(ScrollEventType::SCROLLING);
}

void ScrollView::reportScroll(ScrollEventType type) {
    if (!scrollCallback_) return;
    const ScrollCallback callback = scrollCallback_;  // a copy: the callback may replace it
    callback(this, type);
}

bool ScrollView::handleTouchBegan(Touch* touch) {
    if (!claimsTouchAt(touch->getLocation())) return false;
    interceptTouch(this, touch, TouchEventType::BEGAN);
    return true;
}

void ScrollView::handleTouchMoved(Touch* touch) { interceptTouch(this, touch, TouchEventType::MOVED); }

void ScrollView::handleTouchEnded(Touch* touch) { interceptTouch(this, touch, TouchEventType::ENDED); }

void ScrollView::handleTouchCancelled(Touch* touch) { interceptTouch(this, touch, TouchEventType::CANCELED); }

bool ScrollView::interceptTouch(Widget* from, Touch* touch, TouchEventType phase) {
    const RefPtr<ScrollView> keep(this);  // a scroll or selection callback may remove the list
    switch (phase) {
    case TouchEventType::BEGAN:
        touching_ = true;
        dragging_ = false;
        velocity_ = frameDrag_ = 0;
        touchStart_ = touch->getLocation();
        tapCandidate_ = from != this && itemIndexOf(from) >= 0;
        wakeIfMoving();
        return false;
    case TouchEventType::MOVED:
        if (!touching_) return false;
        if (!dragging_ && std::fabs(along(touch->getLocation() - touchStart_)) > kDragThreshold) {
            dragging_ = true;
            if (from != this) from->cancelTouch();
        }
        if (dragging_) dragBy(along(touch->getDelta()));
        return dragging_;
    case TouchEventType::ENDED: {
        // The widget has set its highlight from the release point before handing the touch on.
        const bool tap = touching_ && tapCandidate_ && !dragging_ && from->isHighlighted();
        touching_ = dragging_ = tapCandidate_ = false;
        if (tap) select(itemIndexOf(from));
        return false;
    }
    case TouchEventType::CANCELED:
        touching_ = dragging_ = tapCandidate_ = false;
        return false;
    }
    return false;
}

void ScrollView::dragBy(float distance) {
    const float end = getMaxScrollOffset();
    float next = offset_ + distance;
    if (!bounce_) {
        next = std::clamp(next, 0.f, end);
    } else if (next < 0 || next > end) {
        const float slack = viewLength() * kMaxOvershoot;
        next = std::clamp(offset_ + distance * kDragResistance, -slack, end + slack);
    }
    frameDrag_ += next - offset_;
    moveTo(next);
}

void ScrollView::select(long index) {
    selectedIndex_ = index;
    if (!selectionCallback_) return;
    const SelectionCallback callback = selectionCallback_;
    callback(this, EventType::ON_SELECTED_ITEM_START);
    callback(this, EventType::ON_SELECTED_ITEM_END);
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    const RefPtr<ScrollView> keep(this);
    if (touching_) {
        // A smoothed speed of the finger, which a release hands on as a fling.
        const float kept = std::exp2(-dt / kSpeedHalfLife);
        velocity_ = kept * velocity_ + (1 - kept) * frameDrag_ / dt;
        frameDrag_ = 0;
        return;
    }
    const float end = std::clamp(offset_, 0.f, getMaxScrollOffset());
    if (offset_ != end) {
        springBack(end, dt);
    } else if (velocity_ != 0) {
        coast(dt);
    } else {
        unscheduleUpdate();
    }
}

void ScrollView::springBack(float end, float dt) {
    velocity_ = 0;
    const bool atStart = offset_ < end;  // pulled past the first item rather than the last
    float next = end + (offset_ - end) * std::exp(-kSpringRate * dt);
    if (std::fabs(next - end) < kSettleDistance) next = end;
    moveTo(next);
    if (direction_ == Direction::VERTICAL) {
        reportScroll(atStart ? ScrollEventType::BOUNCE_TOP : ScrollEventType::BOUNCE_BOTTOM);
    } else {
        reportScroll(atStart ? ScrollEventType::BOUNCE_LEFT : ScrollEventType::BOUNCE_RIGHT);
    }
}

void ScrollView::coast(float dt) {
    const float end = getMaxScrollOffset();
    float next = offset_ + velocity_ * dt;
    velocity_ *= std::exp(-kFriction * dt);
    if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    if (next < 0 || next > end) {
        // Hitting an end stops the fling; with bounce the overshoot then springs back.
        const float slack = bounce_ ? viewLength() * kMaxOvershoot : 0;
        next = std::clamp(next, -slack, end + slack);
        velocity_ = 0;
    }
    moveTo(next);
}

long ScrollView::itemIndexOf(const Node* node) const {
    while (node && node->getParent() != container_) node = node->getParent();
    if (!node) return -1;
    const auto found = std::find(items_.begin(), items_.end(), node);
    return found == items_.end() ? -1 : static_cast<long>(found - items_.begin());
}

}  // namespace engine
