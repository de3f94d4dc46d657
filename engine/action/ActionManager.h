// Steps every running action once a frame, in the order the actions were run.
// Actions run during a frame are first stepped in the next frame; actions of nodes that are not on
// the stage wait. Stopping, removing nodes or replacing scenes from inside an action is safe.
#pragma once

#include <cstddef>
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
  void update(double dt);
  // Forgets everything without calling back into actions (tests, shutdown).
  void reset();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    RefPtr<Action> action;
    RefPtr<Node> target;
  };
  void detach(Action* action);
  void compact();

  std::vector<Entry> entries_;
  size_t removedCount_ = 0;
  int updating_ = 0;
};

}  // namespace engine
