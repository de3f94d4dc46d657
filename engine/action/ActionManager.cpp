#include "engine/action/ActionManager.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Node.h"

namespace engine {

ActionManager& ActionManager::instance() {
  static ActionManager* manager =
      new ActionManager();  // never destroyed: nodes may outlive statics
  return *manager;
}

ActionRunner& actionRunner() {
  return ActionManager::instance();
}

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  entries_.push_back({RefPtr<Action>(action), RefPtr<Node>(target), nextRunNumber_++});
  if (action->removedInternal) {
    // Run again (say from its own call-back) while its old entry still waits for compaction:
    // retire that entry, or the action would be stepped twice a frame.
    for (size_t i = 0; i + 1 < entries_.size(); ++i) {
      if (entries_[i].action == action) entries_[i].action.reset();
    }
  }
  action->removedInternal = false;
  target->runningActionsInternal().push_back(action);
  action->startWithTarget(target);
}

void ActionManager::detach(Action* action) {
  if (action->removedInternal) return;
  action->removedInternal = true;
  ++removedCount_;
  if (Node* target = action->getTarget()) {
    auto& list = target->runningActionsInternal();
    list.erase(std::remove(list.begin(), list.end(), action), list.end());
  }
}

void ActionManager::removeAction(Action* action) {
  if (!action || action->removedInternal) return;
  RefPtr<Action> keep(action);
  detach(action);
  action->stop();
  if (!updating_) compact();
}

void ActionManager::removeActionFromTarget(Action* action, Node* target) {
  if (action && action->getTarget() == target) removeAction(action);
}

Action* ActionManager::actionByTag(const Node* target, int tag) const {
  if (!target) return nullptr;
  for (Action* action : const_cast<Node*>(target)->runningActionsInternal()) {
    if (action->getTag() == tag) return action;
  }
  return nullptr;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!target) return;
  std::vector<Action*> list = target->runningActionsInternal();
  for (Action* action : list) removeAction(action);
}

void ActionManager::beginFrame() {
  frameStartRunNumber_ = nextRunNumber_;
  frameBegun_ = true;
}

void ActionManager::update(double dt) {
  ++updating_;
  // Actions run in this frame (before this update, or during it: those are appended) wait for
  // the next one.
  const uint64_t firstOfThisFrame = frameBegun_ ? frameStartRunNumber_ : nextRunNumber_;
  frameBegun_ = false;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].runNumber >= firstOfThisFrame) continue;
    // Copies keep both alive even if a call-back clears every entry.
    RefPtr<Action> action = entries_[i].action;
    RefPtr<Node> target = entries_[i].target;
    if (!action || action->removedInternal || !target->isRunning()) continue;
    action->step(dt);
    if (!action->removedInternal && action->isDone()) {
      detach(action.get());
      action->stop();
    }
  }
  --updating_;
  if (!updating_) compact();
}

void ActionManager::compact() {
  if (removedCount_ == 0) return;
  // Releasing entries can free nodes whose destructors stop actions: move them out first.
  std::vector<Entry> dropped;
  auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.action && !e.action->removedInternal;
  });
  std::move(keep, entries_.end(), std::back_inserter(dropped));
  entries_.erase(keep, entries_.end());
  removedCount_ = 0;
  dropped.clear();
}

void ActionManager::reset() {
  std::vector<Entry> dropped;
  dropped.swap(entries_);
  for (Entry& e : dropped) {
    if (e.action) e.action->removedInternal = true;
    e.target->runningActionsInternal().clear();
  }
  removedCount_ = 0;
  frameBegun_ = false;
  dropped.clear();
}

}  // namespace engine
