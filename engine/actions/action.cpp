#include "engine/actions/action.h"

#include <algorithm>

#include "engine/base/frame_time.h"

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

// The first step already counts its dt, so an action run for n frames of dt has seen n * dt.
void FiniteTimeAction::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    const double duration = duration_;
    if (elapsed_ >= duration - TIME_EPSILON) elapsed_ = std::max(elapsed_, duration);
    update(duration > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration)) : 1.f);
}

}  // namespace engine
