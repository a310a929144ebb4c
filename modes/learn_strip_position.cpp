/*
 * Follows a scroll view frame by frame, keeps the caption at the nearest circle and eases the
 * strip towards it. Updates are scheduled by create() and again by stripScrolled(), and update()
 * unschedules itself once follow() returns false, so each later scroll has to be reported through
 * stripScrolled() for the following to resume.
 */
#include "modes/learn_strip_position.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/label.h"
#include "engine/ui/scroll_view.h"

namespace {

constexpr float kCaptionSize = 40;
constexpr float kGlideRate = 10;     // per second: the share of the way left covered, exponentially
constexpr float kSettleDistance = 0.5f;

}  // namespace

LearnStripPosition* LearnStripPosition::create(engine::ScrollView* strip, engine::Vec2 captionAt) {
    auto* position = engine::initAndAutorelease(new LearnStripPosition());
    if (!position) return nullptr;
    position->strip_ = strip;
    // Seven items less the two spacers make five circles; a strip with fewer than two items has
    // none, and update() then stops without calling follow().
    position->circles_ = strip->getItems().size() >= 2 ? strip->getItems().size() - 2 : 0;
    position->startOffset_ = strip->getScrollOffset();
    position->caption_ = engine::Label::createWithSystemFont("", "", kCaptionSize);
    if (position->caption_) {
        position->caption_->setColor(engine::Color3B::WHITE);
        position->caption_->setPosition(captionAt);
        position->caption_->setName("stripPosition");
        position->addChild(position->caption_);
    }
    if (position->circles_ > 0) position->showPosition(position->nearestCircle());
    position->scheduleUpdate();
    return position;
}

// Circle 0 is item 1, after the spacer. In a strip 600 wide, a circle centred 700 along the
// content gives 400, if the strip scrolls that far; one at 200 gives -100, which the clamp raises
// to 0.
float LearnStripPosition::offsetOf(std::size_t index) const {
    const engine::Widget* item = strip_->getItems()[index + 1];
    if (item->getChildren().empty()) return 0;
    const engine::Node* circle = item->getChildren().front();
    // Where the circle's centre stands along the strip's content, counted from its left edge.
    const float inView = strip_->convertToNodeSpace(circle->getParent()->convertToWorldSpace(circle->getPosition())).x;
    const float alongContent = inView + strip_->getScrollOffset();
    return std::clamp(alongContent - strip_->getContentSize().width / 2, 0.f, strip_->getMaxScrollOffset());
}

std::size_t LearnStripPosition::nearestCircle() const {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < circles_; ++i) {
        const float offset = strip_->getScrollOffset();
        if (std::fabs(offsetOf(i) - offset) < std::fabs(offsetOf(nearest) - offset)) nearest = i;
    }
    return nearest;
}

void LearnStripPosition::showPosition(std::size_t index) {
    if (caption_) caption_->setString(std::to_string(index + 1) + " / " + std::to_string(circles_));
}

void LearnStripPosition::stripScrolled() {
    if (!isUpdateScheduled()) scheduleUpdate();
}

void LearnStripPosition::update(float dt) {
    if (circles_ == 0 || !follow(dt)) unscheduleUpdate();
}

bool LearnStripPosition::follow(float dt) {
    const std::size_t nearest = nearestCircle();
    showPosition(nearest);
    // Only a strip the player has moved glides: the first view stays as it was built.
    moved_ = moved_ || strip_->getScrollOffset() != startOffset_;
    if (!strip_->isAtRest()) return true;
    if (!moved_) return false;
    const float target = offsetOf(nearest);
    const float from = strip_->getScrollOffset();
    const float left = target - from;
    if (left == 0) return false;
    // At 60 frames a second a step covers about 15% of the way left, 1 - exp(-10 / 60), and a
    // longer frame covers more, so the pace does not hang on the frame rate. The last half unit is
    // covered in one step.
    const float step = std::fabs(left) < kSettleDistance ? left : left * (1 - std::exp(-kGlideRate * dt));
    strip_->setScrollOffset(from + step);
    // An offset that did not change ends the following, so a move too small to register cannot
    // keep the updates running.
    return strip_->getScrollOffset() != from;
}
