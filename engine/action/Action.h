// Action: a change over time applied to a node. The action manager steps running actions once a
// frame; interval actions report overshoot so sequences hand leftover time on without drift.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kNoTag = -1;

  // Binds the action to its node and resets its clock. Called again to restart it (repeats).
  virtual void startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
  }
  // Advances by dt seconds. Interval actions call update(progress); instant ones act once.
  virtual void step(double dt) = 0;
  // Progress 0..1 (eases pass a shaped progress, which may leave 0..1 for back eases).
  virtual void update(float progress) {}
  // Called when the action finishes or is stopped; the target must not be touched afterwards.
  virtual void stop() { stopped_ = true; }
  virtual bool isDone() const { return done_; }
  // Seconds of the last step that went past the end (0 until done).
  virtual double overshoot() const { return 0; }
  virtual double duration() const { return 0; }

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  bool isStopped() const { return stopped_; }

  // Engine internals: set by the action manager when the action leaves its node.
  bool removedInternal = false;

 protected:
  Action() = default;
  Node* target_ = nullptr;
  bool done_ = false;
  bool stopped_ = false;

 private:
  int tag_ = kNoTag;
};

}  // namespace engine
