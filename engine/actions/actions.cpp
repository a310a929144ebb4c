/*
 * Turns a progress value t into changes on a node. Starting an action records the node's current
 * values, and update then computes the state for t from them, so startWithTarget has to come
 * before update. Sequence, Spawn and the elastic ease pass progress on to their inner actions
 * through update, while RepeatForever steps its inner action with real time so that it can carry
 * the remainder into the next round. Composites hold counted references to their parts.
 */
#include "engine/actions/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/frame_time.h"
#include "engine/scene/node.h"

// Sections: 1. instant actions, 2. composites, 3. movement and looks, 4. repeat and ease.

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

template <class T>
T* handedOut(T* action) {
    // The release pool owns the new action from here on, so a caller that wants to keep it must
    // retain it, as a composite or the manager does, before the pool is drained.
    action->autorelease();
    return action;
}

// The end value is returned as it is because the formula can miss it: from 1e8 to 1, the float
// difference rounds to -1e8 and the sum would be 0. A t above 1 extrapolates, which the elastic
// ease relies on.
float lerp(float from, float to, float t) { return t == 1.f ? to : from + (to - from) * t; }

std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float v = std::round(lerp(from, to, t));
    // An eased t can pass 1: from 0 to 255 at t = 1.25 gives 319 after rounding. Converting that
    // to a byte without the clamp would be undefined.
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f));
}

}  // namespace

// --- 1. instant actions ----------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) { return handedOut(new DelayTime(seconds)); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* action = new CallFunc();
    action->fn_ = std::move(fn);
    return handedOut(action);
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float /*t*/) {
    if (called_) return;
    // Set before the call, so an update reached from inside the callback does not run it a second
    // time. Only a new start arms it again.
    called_ = true;
    if (fn_) fn_();
}

Show* Show::create() { return handedOut(new Show()); }

void Show::update(float /*t*/) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return handedOut(new Hide()); }

void Hide::update(float /*t*/) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    return handedOut(action);
}

// The action manager keeps the node and this action alive until the step is over.
void RemoveSelf::update(float /*t*/) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

// --- 2. composites ---------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0;
    // Null parts are skipped here and in the loop below, so the total matches the parts kept. It
    // is summed first because the constructor needs it.
    for (FiniteTimeAction* part : actions) duration += part ? part->getDuration() : 0;
    auto* sequence = new Sequence(duration);
    for (FiniteTimeAction* part : actions) {
        if (part) sequence->actions_.emplace_back(part);
    }
    return handedOut(sequence);
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Parts before the current one were stopped by update as they finished, so at most one part is
    // still open.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

// Every part whose end the time has reached finishes now (update(1)), and the part after it
// starts in the same frame; instant parts therefore run in the frame their time comes.
void Sequence::update(float t) {
    // With two parts of 0.5 s, t = 0.75 gives time 0.75: the first part is finished, start is 0.5
    // and the second gets (0.75 - 0.5) / 0.5 = 0.5. Finished parts are not revisited, even if t
    // goes back.
    const double time = static_cast<double>(t) * duration_;
    double start = 0;
    for (std::size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        const double end = start + part->getDuration();
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (time < end - TIME_EPSILON) {
            // The part before may have finished up to TIME_EPSILON early, which would make this
            // progress slightly negative, so it is held at 0. A part of no length reached in this
            // loop goes to the finish below and does not divide by zero.
            part->update(static_cast<float>(std::max(0.0, (time - start) / part->getDuration())));
            return;
        }
        part->update(1);
        part->stop();
        ++current_;
        currentStarted_ = false;
        start = end;
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    float duration = 0;
    // The longest part must be known before any padding: with parts of 0.2 and 0.5 s, the first is
    // followed by a delay of 0.3 s.
    for (FiniteTimeAction* part : actions) duration = std::max(duration, part ? part->getDuration() : 0.f);
    auto* spawn = new Spawn(duration);
    for (FiniteTimeAction* part : actions) {
        if (!part) continue;
        // A shorter part waits out the rest, so every part runs on the spawn's own clock.
        spawn->actions_.emplace_back(part->getDuration() < duration
                                         ? Sequence::create({part, DelayTime::create(duration - part->getDuration())})
                                         : part);
    }
    return handedOut(spawn);
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // All parts record the node's values at the same moment, unlike those of a Sequence, which do
    // so one after another.
    for (const RefPtr<FiniteTimeAction>& part : actions_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (const RefPtr<FiniteTimeAction>& part : actions_) part->stop();
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    for (const RefPtr<FiniteTimeAction>& part : actions_) part->update(t);
}

// --- 3. movement and looks -------------------------------------------------------------------

MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
    auto* action = new MoveBy(seconds);
    action->delta_ = delta;
    return handedOut(action);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // last_ is the position this action wrote last. Any difference from it at the next update is a
    // move made by something else.
    start_ = last_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // A move of the node's own meanwhile (its screen refitted) carries the path along.
    start_ = start_ + (target_->getPosition() - last_);
    last_ = t == 1.f ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(last_);
}

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* action = new MoveTo(seconds);
    action->end_ = position;
    return handedOut(action);
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // The path is fixed here: other moves of the node during the action are overwritten by the
    // next update.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

ScaleBy* ScaleBy::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleBy* ScaleBy::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleBy(seconds);
    action->byX_ = scaleX;
    action->byY_ = scaleY;
    return handedOut(action);
}

void ScaleBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // The scale is read at the start and not in create, so successive ScaleBy parts multiply: 1.1
    // followed by 2 ends at 2.2 times the first scale.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (target_) target_->setScale(lerp(startX_, startX_ * byX_, t), lerp(startY_, startY_ * byY_, t));
}

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo(seconds);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return handedOut(action);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RotateBy* RotateBy::create(float seconds, const Vec3& deltaDegrees) {
    auto* action = new RotateBy(seconds);
    action->delta_ = deltaDegrees;
    return handedOut(action);
}

RotateBy* RotateBy::create(float seconds, float deltaZDegrees) {
    auto* action = new RotateBy(seconds);
    action->deltaZ_ = deltaZDegrees;
    return handedOut(action);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation3D();
    startZ_ = target->getRotation();
}

// Only the angles this action turns are written, so other rotations of the node stay.
void RotateBy::update(float t) {
    if (!target_) return;
    // The two create overloads fill either delta_ or deltaZ_, and the one left at zero is not
    // applied. Here all three angles are written together, an axis without a delta at its starting
    // angle.
    if (!(delta_ == Vec3())) {
        const Vec3 end = start_ + delta_;
        target_->setRotation3D(Vec3(lerp(start_.x, end.x, t), lerp(start_.y, end.y, t), lerp(start_.z, end.z, t)));
    }
    if (deltaZ_ != 0) target_->setRotation(lerp(startZ_, startZ_ + deltaZ_, t));
}

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    auto* action = new FadeTo(seconds);
    action->to_ = opacity;
    return handedOut(action);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn(seconds);
    // Only the end value is stored; nothing here sets the node to 0 first.
    action->to_ = 255;
    return handedOut(action);
}

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut(seconds);
    action->to_ = 0;
    return handedOut(action);
}

TintTo* TintTo::create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    auto* action = new TintTo(seconds);
    action->to_ = Color3B(red, green, blue);
    return handedOut(action);
}

void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

JumpBy* JumpBy::create(float seconds, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy(seconds);
    action->delta_ = delta;
    action->height_ = height;
    // At least one jump keeps the fraction in update from being negative, which would turn the
    // lift downwards.
    action->jumps_ = std::max(1, jumps);
    return handedOut(action);
}

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = last_ = target->getPosition();
}

// Each jump is a parabola over its share of the time; the lift is 0 where one jump meets the
// next. A move of the node's own meanwhile carries the path along, as with MoveBy.
void JumpBy::update(float t) {
    if (!target_) return;
    start_ = start_ + (target_->getPosition() - last_);
    if (t == 1.f) {
        last_ = start_ + delta_;
    } else {
        // frac is the progress within the current jump. frac * (1 - frac) peaks at 1/4, so the
        // factor 4 makes the top equal height_. With height 6 and 5 jumps, t = 0.05 gives frac
        // 0.25 and lift 4.5, and t = 0.1 gives the full 6.
        const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
        const float lift = height_ * 4 * frac * (1 - frac);
        last_ = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    }
    target_->setPosition(last_);
}

// --- 4. repeat and ease ----------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return action ? handedOut(new RepeatForever(action)) : nullptr;
}

// A round that ends inside a frame restarts at once with the time left over, so the rounds
// keep their rhythm. An instant inner action runs once a frame.
void RepeatForever::step(float dt) {
    // Only an action of no length is still done at this point, as the loop below restarts the
    // others.
    if (inner_->isDone()) inner_->startWithTarget(target_);
    inner_->step(dt);
    // The duration check keeps an instant action from looping here without end. For a 0.1 s action
    // and dt = 0.25, the overshoot is 0.15, then 0.05, so two rounds end and the third is half
    // way.
    while (inner_->isDone() && inner_->getDuration() > 0) {
        const float overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target_);
        // The round ended exactly on the frame: the next one is started but not stepped, so the
        // end state stays for this frame.
        if (overshoot <= 0) return;
        inner_->step(overshoot);
    }
}

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    return action ? handedOut(new EaseElasticOut(action, period)) : nullptr;
}

void EaseElasticOut::update(float t) {
    // The ends are pinned because the curve does not quite settle: with a period of 0.3 it gives
    // about 1.0005 at t = 1.
    if (t <= 0 || t >= 1) {
        inner_->update(t <= 0 ? 0.f : 1.f);
        return;
    }
    // A decaying sine around 1, so the inner action must accept progress above 1. With a period of
    // 0.3, t = 0.15 gives about 1.35, which puts a move from 0 to 100 at 135. The period must not
    // be 0, as it divides here.
    const float eased = std::pow(2.f, -10 * t) * std::sin((t - period_ / 4) * 2 * PI / period_) + 1;
    inner_->update(eased);
}

}  // namespace engine
