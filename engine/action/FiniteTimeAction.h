// FiniteTimeAction: an action with a known length, the kind sequences, spawns and repeats are
// built from. It keeps the length and the time a finished step went past its end.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
 public:
  double duration() const override { return duration_; }
  double overshoot() const override { return overshoot_; }

 protected:
  FiniteTimeAction() = default;

  double duration_ = 0;
  double overshoot_ = 0;
};

// Counts starts and stops of a composite action. A composite reads it before stepping a child and
// compares afterwards: a call-back inside the child may have stopped the composite (stop, stop all,
// removal with clean-up) or even restarted it, and then the composite must not touch its children
// again in that step.
class RunCounter {
 public:
  void advance() { ++count_; }
  unsigned current() const { return count_; }

 private:
  unsigned count_ = 0;
};

}  // namespace engine
