#pragma once
// The action kinds the game uses. All factories hand out autoreleased actions; composite
// actions retain their parts.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);
    void update(float) override {}
private:
    using FiniteTimeAction::FiniteTimeAction;
};

class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> fn);
    void startWithTarget(Node* target) override;  // a restarted call (a repeat) calls again
    void update(float t) override;
private:
    CallFunc() : FiniteTimeAction(0) {}
    std::function<void()> fn_;
    bool called_ = false;
};

class Show : public FiniteTimeAction {
public:
    static Show* create();
    void update(float t) override;
private:
    Show() : FiniteTimeAction(0) {}
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();
    void update(float t) override;
private:
    Hide() : FiniteTimeAction(0) {}
};

class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
private:
    RemoveSelf() : FiniteTimeAction(0) {}
    bool cleanup_ = true;
};

// Runs its parts one after the other; a part's end and the next part's start share a frame.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
private:
    explicit Sequence(float duration) : FiniteTimeAction(duration) {}
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its parts together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
private:
    explicit Spawn(float duration) : FiniteTimeAction(duration) {}
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    using FiniteTimeAction::FiniteTimeAction;
    Vec2 delta_, start_, last_;  // last_: where this action last put the node
};

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    using FiniteTimeAction::FiniteTimeAction;
    Vec2 end_, start_;
};

// Multiplies the scale the node had when the action started.
class ScaleBy : public FiniteTimeAction {
public:
    static ScaleBy* create(float seconds, float scale);
    static ScaleBy* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    using FiniteTimeAction::FiniteTimeAction;
    float byX_ = 1, byY_ = 1, startX_ = 1, startY_ = 1;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    using FiniteTimeAction::FiniteTimeAction;
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

// Adds to the node's 3D rotation (degrees).
class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float seconds, const Vec3& deltaDegrees);
    static RotateBy* create(float seconds, float deltaZDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    using FiniteTimeAction::FiniteTimeAction;
    Vec3 delta_, start_;
    float deltaZ_ = 0, startZ_ = 0;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    using FiniteTimeAction::FiniteTimeAction;
    std::uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
private:
    using FadeTo::FadeTo;
};

class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    using FiniteTimeAction::FiniteTimeAction;
    Color3B to_, from_;
};

// Jumps `jumps` times along a parabola of `height`, ending moved by `delta`.
class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float seconds, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    using FiniteTimeAction::FiniteTimeAction;
    Vec2 delta_, start_, last_;
    float height_ = 0;
    int jumps_ = 1;
};

// An action that drives one inner action: it holds the inner one, and starts and stops it
// with itself. `Base` is Action or FiniteTimeAction.
template <class Base>
class WrapperAction : public Base {
public:
    void startWithTarget(Node* target) override {
        Base::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void stop() override {
        inner_->stop();
        Base::stop();
    }

protected:
    template <class... BaseArguments>
    explicit WrapperAction(FiniteTimeAction* inner, BaseArguments... arguments)
        : Base(arguments...), inner_(inner) {}
    RefPtr<FiniteTimeAction> inner_;
};

// Repeats its inner action for ever (never done; stopped by tag or with its node).
class RepeatForever : public WrapperAction<Action> {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void step(float dt) override;
    bool isDone() const override { return false; }
private:
    using WrapperAction::WrapperAction;
};

// Elastic ease-out of an inner action: overshoots and settles on its end.
class EaseElasticOut : public WrapperAction<FiniteTimeAction> {
public:
    static EaseElasticOut* create(FiniteTimeAction* action, float period = 0.3f);
    void update(float t) override;
private:
    EaseElasticOut(FiniteTimeAction* inner, float period)
        : WrapperAction(inner, inner->getDuration()), period_(period > 0 ? period : 0.3f) {}
    float period_;
};

}  // namespace engine
