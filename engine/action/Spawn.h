// Spawn: runs its actions side by side, all started together; it lasts as long as the longest.
// Null entries are skipped.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class Spawn : public FiniteTimeAction {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void step(double dt) override;
  // Stops every action still running.
  void stop() override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  RunCounter runs_;
};

}  // namespace engine
