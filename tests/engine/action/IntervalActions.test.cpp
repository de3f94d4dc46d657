// Property actions over one second: the value half-way, the exact end value, and the frame on
// which the action leaves the node.
#include "engine/action/IntervalActions.h"

#include <functional>
#include <ostream>

#include "ActionTestStage.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"

namespace engine::testing {
namespace {

// Runs a table of one-second property actions through one parameterised test, then checks
// zero-length, instant and off-stage actions separately. A row prepares a fresh node, makes the
// action and reads back one property, so an action that changes two axes has a row for each. The
// shared test samples at frames 30, 59 and 60, which fixes both the path and the exact frame on
// which the action finishes.
struct PropertyCase {
  const char* name;
  std::function<void(Node*)> prepare;  // the node's state before the action starts
  // A factory, not an action, so that the action is made while its test runs and not when the
  // table is initialised at program start.
  std::function<Action*()> make;       // a one-second action
  std::function<float(Node*)> read;
  float midway;
  float end;
  // Rows that read opacity pass 0.51: half a unit for rounding to a whole number, and a little to
  // spare.
  float midwayTolerance = 1e-4f;  // opacity is whole numbers
};

// Lets GoogleTest name the row in its output instead of dumping the struct's bytes.
void PrintTo(const PropertyCase& c, std::ostream* os) {
  *os << c.name;
}

float readX(Node* n) {
  return n->getPositionX();
}
float readY(Node* n) {
  return n->getPositionY();
}
float readScaleX(Node* n) {
  return n->getScaleX();
}
float readScaleY(Node* n) {
  return n->getScaleY();
}
float readRotation(Node* n) {
  return n->getRotation();
}
float readOpacity(Node* n) {
  return n->getOpacity();
}

void at(Node* n, float x, float y) {
  n->setPosition(x, y);
}

// Midway is the mean of start and end, such as x 200 between 100 and 300. For rotation it is the
// mean along the path really turned: towards 300 the node goes from 0 to -60, so -30 is read
// half-way although the end reads 300.
const PropertyCase kCases[] = {
    {"MoveToX", [](Node* n) { at(n, 100, 50); },
     [] {
       return MoveTo::create(1, {300, 10});
     },
     readX, 200, 300},
    {"MoveToY", [](Node* n) { at(n, 100, 50); },
     [] {
       return MoveTo::create(1, {300, 10});
     },
     readY, 30, 10},
    {"MoveByFromCurrent", [](Node* n) { at(n, 87, 484); },
     [] {
       // Starting at 87 and not at 0 tells an offset from a destination: the end must be 107, not
       // 20.
       return MoveBy::create(1, {20, 0});
     },
     readX, 97, 107},
    {"ScaleToUniformX", [](Node* n) { n->setScale(1.45f); },
     [] { return ScaleTo::create(1, 1.65f); }, readScaleX, 1.55f, 1.65f},
    {"ScaleToUniformY", [](Node* n) { n->setScale(1.45f); },
     [] { return ScaleTo::create(1, 1.65f); }, readScaleY, 1.55f, 1.65f},
    {"ScaleToAxesX", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 0.9f, 1.1f); },
     readScaleX, 0.95f, 0.9f},
    {"ScaleToAxesY", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 0.9f, 1.1f); },
     readScaleY, 1.05f, 1.1f},
    {"RotateToPlain", [](Node* n) { n->setRotation(-20); }, [] { return RotateTo::create(1, 20); },
     readRotation, 0, 20},
    // The short way across 0: 350 -> 370, not back through 180.
    {"RotateToAcrossZero", [](Node* n) { n->setRotation(350); },
     [] { return RotateTo::create(1, 10); }, readRotation, 360, 10},
    // Half turns keep their direction: the celebration turns two images each way.
    {"RotateToMinusHalfTurn", [](Node* n) { n->setRotation(0); },
     [] { return RotateTo::create(1, -180); }, readRotation, -90, -180},
    {"RotateToPlusHalfTurn", [](Node* n) { n->setRotation(0); },
     [] { return RotateTo::create(1, 180); }, readRotation, 90, 180},
    // 300 is reached through -60 and the node ends on 300 itself.
    {"RotateToShortWayRound", [](Node* n) { n->setRotation(0); },
     [] { return RotateTo::create(1, 300); }, readRotation, -30, 300},
    {"FadeToFromCurrent", [](Node* n) { n->setOpacity(200); },
     [] { return FadeTo::create(1, 100); }, readOpacity, 150, 100, 0.51f},
    {"FadeInFromCurrent", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(1); },
     readOpacity, 155, 255, 0.51f},
    {"FadeOutFromCurrent", [](Node* n) { n->setOpacity(180); }, [] { return FadeOut::create(1); },
     readOpacity, 90, 0, 0.51f},
};

// Adds nothing of its own; it joins the stage's frame loop to the table, so each row runs as a
// separate test on a clean stage.
class PropertyActionTest : public ActionStageTest,
                           public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyActionTest, ReachesMidpointAndEndsExactlyOnTheSixtiethFrame) {
  const PropertyCase& c = GetParam();
  Node* node = addNode();
  c.prepare(node);
  const float before = c.read(node);
  node->runAction(c.make());
  EXPECT_EQ(c.read(node), before) << "nothing changes before the first frame";

  runFrames(30);
  EXPECT_NEAR(c.read(node), c.midway, c.midwayTolerance);
  // This is frame 59, one step short of the full second, so the action must still be listed.
  runFrames(29);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  // Sixty steps of 1/60 s have to count as a whole second even if their floating-point sum is
  // slightly off; otherwise the action would stay one frame longer.
  runFrames(1);
  // Exact, with no tolerance: the end value must be the one asked for, not the last interpolated
  // one.
  EXPECT_EQ(c.read(node), c.end);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(All, PropertyActionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using IntervalActionTest = ActionStageTest;

TEST_F(IntervalActionTest, ZeroDurationCompletesOnTheNextFrame) {
  Node* node = addNode();
  // Elapsed time divided by a duration of 0 gives no usable progress, so the first step has to go
  // straight to the end value.
  node->runAction(MoveTo::create(0, {5, 6}));
  node->runAction(FadeOut::create(0));
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  runFrames(1);
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, InstantActionsActOnTheNextFrame) {
  Node* node = addNode();
  // Neither action takes time, so one frame must carry the sequence through both of them.
  node->runAction(Sequence::create({Hide::create(), Place::create({7, 8})}));
  runFrames(1);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(7, 8));
  node->runAction(Show::create());
  runFrames(1);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, ActionsWaitWhileTheirNodeIsOffStage) {
  // Held by a counted reference because no parent owns it yet, and the pool drained after each
  // frame would otherwise free it. The stage's addNode is no use here, as it attaches the node at
  // once.
  RefPtr<Node> node = Node::create();
  node->runAction(MoveTo::create(0.1, {10, 0}));
  // Twenty frames are more than three times the action's 0.1 s, so an action that ran off stage
  // would have finished.
  runFrames(20);
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);

  root_->addChild(node.get());
  // Once the node is on stage the action needs its full six frames: five leave it short of 10 and
  // the sixth completes it. The time spent waiting is not counted.
  runFrames(5);
  EXPECT_LT(node->getPositionX(), 10);
  runFrames(1);
  EXPECT_EQ(node->getPositionX(), 10);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine::testing
