// What a node needs of whoever steps its actions. Actions live on the floor above the scene, so
// nodes reach their runner through this interface and never name an action's class; the action
// floor defines actionRunner() (its ActionManager).
#pragma once

namespace engine {

class Action;
class Node;

class ActionRunner {
 public:
  // Retains the action and its target until the action ends or is stopped.
  virtual void addAction(Action* action, Node* target) = 0;
  // Stops the action if it runs on `target`.
  virtual void removeActionFromTarget(Action* action, Node* target) = 0;
  virtual void removeAllActionsFromTarget(Node* target) = 0;
  virtual Action* actionByTag(const Node* target, int tag) const = 0;

 protected:
  ~ActionRunner() = default;
};

ActionRunner& actionRunner();

}  // namespace engine
