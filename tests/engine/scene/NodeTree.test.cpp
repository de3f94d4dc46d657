// The node tree: tags, z-order, removal with clean-up, geometry.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/StageHarness.h"

using engine::Node;
using engine::Vec2;

namespace {

// Runs nodes through a real stage rather than calling the tree's parts alone. Before each test the
// fixture creates a scene with one layer and hands it to the stage, so a node added to that layer
// is on stage from then on. The tests hang nodes below the layer, step time with stage.frame() or
// stage.advance(), and read back positions, tick counts and children. The geometry and tag tests
// need no stepping, while actions and timers move only as the stage does.
class NodeTreeTest : public ::testing::Test {
 protected:
  testing_support::StageHarness stage;
  engine::Scene* scene = nullptr;
  engine::Layer* layer = nullptr;

  void SetUp() override {
    scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    stage.run(scene);
  }
};

TEST_F(NodeTreeTest, TagLookupFindsTheFirstChildInOrderOfAddition) {
  Node* a = Node::create();
  Node* b = Node::create();
  layer->addChild(a, 5, 7);
  layer->addChild(b, -5, 7);  // lower z, added later
  // Both children carry tag 7. If the lookup followed z-order, b at -5 would come before a at 5.
  EXPECT_EQ(layer->getChildByTag(7), a);
  layer->removeChildByTag(7);
  // One removal takes one match only, so the second child with the same tag is now found.
  EXPECT_EQ(layer->getChildByTag(7), b);
  layer->removeChildByTag(7);
  EXPECT_EQ(layer->getChildByTag(7), nullptr);
  layer->removeChildByTag(7);  // absent: harmless
  layer->removeChildByTag(12345);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, BoundingBoxIsInParentSpaceAndIgnoresVisibility) {
  Node* n = Node::create();
  n->setContentSize(engine::Size(100, 50));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setPosition(200, 300);
  n->setScaleX(2);
  n->setVisible(false);
  layer->addChild(n);
  engine::Rect box = n->boundingBox();
  // Width 100 scaled by 2 is 200, centred on x 200: 100 to 300. Height 50 is unscaled and centred
  // on y 300: 275 to 325.
  EXPECT_FLOAT_EQ(box.minX(), 100);
  EXPECT_FLOAT_EQ(box.maxX(), 300);
  EXPECT_FLOAT_EQ(box.minY(), 275);
  EXPECT_FLOAT_EQ(box.maxY(), 325);
  EXPECT_TRUE(box.containsPoint(Vec2(290, 320)));
}

TEST_F(NodeTreeTest, TouchPointConvertsIntoAShiftedRotatedChild) {
  Node* panel = Node::create();
  // The panel's -142 plus the child's 100 gives the world y of -42 used below.
  panel->setPosition(0, -142);
  layer->addChild(panel);
  Node* child = Node::create();
  child->setContentSize(engine::Size(40, 20));
  child->setPosition(100, 100);
  child->setRotation(90);  // clockwise
  panel->addChild(child);
  // World (100, -42) is the child's origin; its local +x points down the screen after rotation.
  Vec2 local = child->convertToNodeSpace(Vec2(100, -42 - 10));
  EXPECT_NEAR(local.x, 10, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  Vec2 back = child->convertToWorldSpace(local);
  EXPECT_NEAR(back.x, 100, 1e-3);
  EXPECT_NEAR(back.y, -52, 1e-3);
}

TEST_F(NodeTreeTest, RemovalWithCleanupStopsActionsAndTimersOfTheSubtree) {
  Node* parent = Node::create();
  Node* child = Node::create();
  engine::RefPtr<Node> keep(child);  // still inspected after removal frees the subtree
  parent->addChild(child);
  layer->addChild(parent);
  int ticks = 0;
  // With an interval of 0 the timer ticks once per frame, so the single frame below must count
  // exactly one.
  child->schedule(
      "tick", [&](float) { ++ticks; }, 0);
  child->runAction(engine::MoveBy::create(1, Vec2(10, 0)));
  stage.frame();
  EXPECT_EQ(ticks, 1);
  // Clean-up is asked of the parent only. The child's action and timer must go with it.
  parent->removeFromParent(true);
  EXPECT_EQ(child->numberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  stage.advance(0.5);
  EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTreeTest, ANodeMayRemoveItselfFromItsOwnCallback) {
  Node* n = Node::create();
  layer->addChild(n, 0, 42);
  bool called = false;
  // The second step removes the node while its own sequence is running, and the third fails the
  // test if the sequence goes on regardless.
  n->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.1f), engine::CallFuncN::create([&](Node* self) {
         called = true;
         self->removeFromParent(true);
       }),
       engine::CallFunc::create([] { FAIL() << "ran after its node was removed"; })}));
  stage.advance(0.2);
  EXPECT_TRUE(called);
  EXPECT_EQ(layer->getChildByTag(42), nullptr);
}

TEST_F(NodeTreeTest, TimerFirstTicksOneIntervalAfterScheduling) {
  std::vector<uint64_t> tickFrames;
  layer->schedule(
      "second", [&](float) { tickFrames.push_back(engine::Director::instance().frameCount()); },
      1.0f);
  const uint64_t start = engine::Director::instance().frameCount();
  // Ticks fall at 1, 2 and 3 seconds, with 0.05 to spare. A tick straight after scheduling would
  // make four.
  stage.advance(3.05);
  ASSERT_EQ(tickFrames.size(), 3u);
  for (size_t i = 0; i < tickFrames.size(); ++i) {
    // At 60 frames a second the ticks are due 60, 120 and 180 frames after the start, give or take
    // one for rounding.
    EXPECT_NEAR(static_cast<double>(tickFrames[i] - start), 60.0 * (i + 1), 1.0);
  }
  layer->unschedule("second");
  stage.advance(2);
  EXPECT_EQ(tickFrames.size(), 3u);
}

TEST_F(NodeTreeTest, ActionsOfANodeOffStageWaitUntilItEnters) {
  Node* n = Node::create();
  n->runAction(engine::MoveTo::create(0.5f, Vec2(100, 0)));
  // Twice the action's length: had it run off stage, x would already be 100.
  stage.advance(1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  layer->addChild(n);
  stage.advance(0.6);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

}  // namespace
