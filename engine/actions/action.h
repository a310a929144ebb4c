#pragma once
// Actions change a node over time. The action manager steps them once per frame with the
// frame's dt; a timed action's progress is elapsed / duration, clamped, so on a fixed-step
// clock it ends exactly at its target.
#include "engine/base/ref_counted.h"

namespace engine {

class Node;

class Action : public RefCounted {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    // Advances by dt (the manager calls this once a frame).
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // the manager keeps the target alive while the action runs
    int tag_ = INVALID_TAG;
};

// An action with a duration (0 for instant ones). Subclasses implement update(t), t in [0, 1].
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    // Applies the state at progress t (0 to 1).
    virtual void update(float t) = 0;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
    double elapsed_ = 0;
    bool started_ = false;
};

}  // namespace engine
