#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  overshoot_ = 0;
}

void ActionInstant::step(double dt) {
  // Done before acting: the call-back may stop or restart this action, and that must win.
  done_ = true;
  overshoot_ = dt;
  update(1.0f);
}

}  // namespace engine
