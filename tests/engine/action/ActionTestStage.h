// A stand-in for the director's frame loop: a running root node, nodes hung under it, and frames
// of 1/60 s that step the action manager and drain the auto-release pool.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/director/ResetForTests.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine::testing {

constexpr double kFrame = 1.0 / 60;

// A node that reports its own destruction, to see that removal frees it.
class TrackedNode : public Node {
 public:
  static TrackedNode* create(bool* destroyed) {
    auto* node = createAutoreleased<TrackedNode>();
    node->destroyed_ = destroyed;
    return node;
  }
  ~TrackedNode() override {
    if (destroyed_) *destroyed_ = true;
  }

 private:
  bool* destroyed_ = nullptr;
};

class ActionStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForTests();
    root_ = Node::create();
    root_->onEnter();
  }

  void TearDown() override {
    ActionManager::instance().reset();
    root_->onExit();
    root_.reset();
    resetForTests();
  }

  // A fresh node on the stage.
  Node* addNode() {
    Node* node = Node::create();
    root_->addChild(node);
    return node;
  }

  // Runs whole frames; `frame_` counts them from the start of the test.
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame_;
      ActionManager::instance().update(kFrame);
      AutoreleasePool::instance().drain();
    }
  }

  RefPtr<Node> root_;
  int frame_ = 0;
};

}  // namespace engine::testing
