#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Durations usually arrive as floats (0.1f is 0.10000000149) while frames add up doubles (six
// frames of 1/60 s give 0.09999999999999999). A duration counts as reached within this relative
// margin, so a 0.1 s delay ends on the sixth frame rather than the seventh.
constexpr double kReachTolerance = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(double seconds) {
  duration_ = std::max(0.0, seconds);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  overshoot_ = 0;
}

void ActionInterval::step(double dt) {
  elapsed_ += dt;
  if (elapsed_ >= duration_ - kReachTolerance * std::max(1.0, duration_)) {
    done_ = true;
    overshoot_ = std::max(0.0, elapsed_ - duration_);
    update(1.0f);
    return;
  }
  update(static_cast<float>(std::max(0.0, elapsed_ / duration_)));
}

}  // namespace engine
