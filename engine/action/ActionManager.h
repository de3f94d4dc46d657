// Steps every running action once a frame, in the order the actions were run.
// Actions run during a frame are first stepped in the next frame: those a response, a scene that
// enters or a timer's tick runs before the actions' turn as much as those an action's call-back
// runs; actions of nodes that are not on the stage wait. Stopping, removing nodes or replacing
// scenes from inside an action is safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/ActionRunner.h"

namespace engine {

class Node;

class ActionManager final : public ActionRunner {
 public:
  static ActionManager& instance();

  // Retains the action and its target until the action ends or is stopped.
  void addAction(Action* action, Node* target) override;
  void removeAction(Action* action);  // stops it
  void removeActionFromTarget(Action* action, Node* target) override;
  void removeAllActionsFromTarget(Node* target) override;
  Action* actionByTag(const Node* target, int tag) const override;
  // The director calls it as a frame begins: actions run from then on wait for the next frame's
  // update. Without it, update() steps the actions run before update() itself.
  void beginFrame();
  void update(double dt);
  // Forgets everything without calling back into actions (tests, shutdown).
  void reset();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    RefPtr<Action> action;
    RefPtr<Node> target;
    uint64_t runNumber;  // counts every addAction: later runs have higher numbers
  };
  void detach(Action* action);
  void compact();

  std::vector<Entry> entries_;
  uint64_t nextRunNumber_ = 0;
  uint64_t frameStartRunNumber_ = 0;  // first run number of this frame, after beginFrame()
  bool frameBegun_ = false;
  size_t removedCount_ = 0;
  int updating_ = 0;
};

}  // namespace engine
