// Sequence: runs its actions strictly one after another. When one finishes, the time its last step
// went past its end goes straight to the next action in the same step, so a delay followed by a
// call-back calls back in the frame the delay is reached and long chains do not drift. Zero-length
// actions complete in the step that reaches them. Null entries are skipped.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class Sequence : public FiniteTimeAction {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void step(double dt) override;
  // Stops the action that is running.
  void stop() override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  size_t current_ = 0;
  RunCounter runs_;
};

}  // namespace engine
