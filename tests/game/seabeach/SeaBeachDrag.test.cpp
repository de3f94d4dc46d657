// Picking up, dragging and letting go: wrong drops, touches that hit no object, the outline that
// shares tag 62, overlapping things, pick-ups during an arrival, and two fingers at once.
#include <string>
#include <vector>

#include "tests/game/seabeach/SeaBeachStage.h"

namespace seabeach_test {
namespace {

using Sounds = std::vector<std::string>;
using SeaBeachDragTest = SeaBeachTest;

TEST_F(SeaBeachDragTest, ADropAnywhereButItsOwnOutlineJumpsBackWithTheNoSound) {
  struct Case {
    const char* name;
    bool moves;
    engine::Vec2 to;  // where the finger goes and lets go
  };
  const Case cases[] = {
      {"on the other thing's outline", true, kRows[1].outlineTo},
      {"on the background", true, {640, 420}},
      {"off the stage, where no bounds hold it", true, {-150, 900}},
      // Judged where the thing still is, on its plate, though the finger ends on the outline.
      {"a tap without movement", false, kRows[0].outlineTo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    ASSERT_TRUE(waitForArrival(1));
    clearAudio();
    const engine::Vec2 start = stage.centreOf(object(0));
    stage.press(start.x, start.y);
    if (c.moves) {
      stage.move(c.to.x, c.to.y);
      EXPECT_EQ(object(0)->getPosition(), c.to) << "its centre follows the finger";
    }
    stage.release(c.to.x, c.to.y);
    EXPECT_EQ(effects(), Sounds{kDragNo});
    stage.frame();
    EXPECT_EQ(object(0)->getPosition(), plateOf(kRows[0]));
    EXPECT_EQ(object(0)->getTag(), kRows[0].tag);
    EXPECT_EQ(outline(0)->getParent(), stage.layer());
    EXPECT_EQ(placedCount(), 0);
  }
}

TEST_F(SeaBeachDragTest, TouchesOnOutlinesPlacedThingsOrTheBackgroundAreNotClaimed) {
  open();
  placeUpTo(1);
  ASSERT_TRUE(waitForArrival(1));
  const engine::Vec2 places[] = {kRows[1].outlineTo, kRows[0].outlineTo, {640, 420}};
  for (engine::Vec2 at : places) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    clearAudio();
    const std::string before = stage.dump();
    stage.press(at.x, at.y);
    stage.move(300, 300);
    stage.release(300, 300);
    EXPECT_EQ(effects(), Sounds{});
    EXPECT_EQ(stage.dump(), before);
  }
}

TEST_F(SeaBeachDragTest, TheOutlineTaggedSixtyTwoCannotBePickedUp) {
  // It is on the stage from the arrival of the two-shells (4 placed) until the small one is
  // placed; the one-shell that shares its tag still waits off-screen.
  for (int placed : {4, 5}) {
    SCOPED_TRACE(placed);
    open();
    placeUpTo(placed);
    const int smallTwoShell = indexOf(60);
    ASSERT_TRUE(waitForArrival(smallTwoShell));
    engine::Sprite* outline62 = outline(smallTwoShell);
    ASSERT_EQ(outline62->getTag(), 62);
    ASSERT_EQ(stage.find({62}), outline62);
    clearAudio();
    const engine::Vec2 at = outline62->getPosition();
    stage.press(at.x, at.y);
    stage.move(640, 420);
    stage.release(640, 420);
    EXPECT_EQ(outline62->getPosition(), at);
    EXPECT_EQ(effects(), Sounds{});
    EXPECT_EQ(placedCount(), placed);
    EXPECT_EQ(object(indexOf(62))->getPosition(), engine::Vec2(1864, 690));
  }
}

TEST_F(SeaBeachDragTest, OverlappingThingsGiveTheLowerTag) {
  open();
  ASSERT_TRUE(waitForArrival(1));
  // A cancelled touch is not handled: the small shell stays where the finger left it, over the
  // big one, and keeps its tag.
  clearAudio();
  const engine::Vec2 bigAt = object(0)->getPosition();
  const engine::Vec2 smallFrom = stage.centreOf(object(1));
  stage.press(smallFrom.x, smallFrom.y);
  stage.move(bigAt.x, bigAt.y);
  stage.cancel(bigAt.x, bigAt.y);
  stage.advance(0.5);
  EXPECT_EQ(object(1)->getPosition(), bigAt);
  EXPECT_EQ(object(1)->getTag(), kRows[1].tag);
  EXPECT_EQ(effects(), Sounds{});

  // The small shell lies on top, but tag 51 comes first in the pick-up list.
  stage.press(bigAt.x, bigAt.y);
  stage.move(640, 420);
  EXPECT_EQ(object(0)->getPosition(), engine::Vec2(640, 420));
  EXPECT_EQ(object(1)->getPosition(), bigAt);
  stage.release(640, 420);
  EXPECT_EQ(effects(), Sounds{kDragNo});
  // And the small one can be picked up again where it was left.
  dragOntoOutline(1);
  EXPECT_EQ(placedCount(), 1);
}

TEST_F(SeaBeachDragTest, AThingCanBePickedUpWhileItSlidesInAndItsArrivalKeepsRunning) {
  open();
  stage.advance(0.35);
  const engine::Vec2 sliding = object(1)->getPosition();
  ASSERT_NE(sliding, plateOf(kRows[1]));
  ASSERT_GT(sliding.x, 0) << "on the stage already";
  stage.press(sliding.x, sliding.y);
  stage.move(640, 420);
  stage.frame();
  EXPECT_NE(object(1)->getPosition(), engine::Vec2(640, 420)) << "the arrival moves it on";
  stage.advance(0.2);
  EXPECT_EQ(object(1)->getPosition(), plateOf(kRows[1]));
  // Once it has arrived, the same touch drags it.
  const engine::Vec2 target = kRows[1].outlineTo;
  stage.move(target.x, target.y);
  EXPECT_EQ(object(1)->getPosition(), target);
  stage.release(target.x, target.y);
  EXPECT_EQ(placedCount(), 1);
}

TEST_F(SeaBeachDragTest, TwoFingersOnOnePairActOnTheLastPickUpAndTheOtherFindsNothingLater) {
  struct Case {
    const char* name;
    int firstFingerOn, secondFingerOn;  // indexes into kRows
    int placed;                         // the one the first finger's drop places
  };
  // The last claimed touch names the dragged thing for every finger.
  const Case cases[] = {
      {"both on the big shell", 0, 0, 0},
      {"one on each shell", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    ASSERT_TRUE(waitForArrival(1));
    clearAudio();
    const engine::Vec2 first = stage.centreOf(object(c.firstFingerOn));
    const engine::Vec2 second = stage.centreOf(object(c.secondFingerOn));
    stage.press(first.x, first.y, 1);
    stage.press(second.x, second.y, 2);
    const engine::Vec2 target = kRows[c.placed].outlineTo;
    stage.move(target.x, target.y, 1);
    stage.release(target.x, target.y, 1);
    ASSERT_EQ(placedCount(), 1);
    EXPECT_EQ(object(c.placed)->getTag(), kRows[c.placed].tag + 200);
    const Sounds placing = effects();
    ASSERT_EQ(placing.size(), 3u) << "a bubble, the word and one more bubble loop";

    stage.move(640, 420, 2);
    stage.release(640, 420, 2);
    stage.frame();
    EXPECT_EQ(effects(), placing) << "the second finger makes no sound";
    EXPECT_EQ(object(c.placed)->getPosition(), target);
    EXPECT_EQ(placedCount(), 1);
    const int other = 1 - c.placed;
    EXPECT_EQ(object(other)->getPosition(), plateOf(kRows[other]));
    EXPECT_EQ(object(other)->getTag(), kRows[other].tag);
  }
}

TEST_F(SeaBeachDragTest, TheThinPersonStillKicksWhenTheBallIsGone) {
  open();
  placeUpTo(33);  // the fat person of the first pair is placed; the ball came at 32
  ASSERT_NE(stage.find({1}), nullptr);
  stage.layer()->removeChildByTag(1);
  clearAudio();
  ASSERT_EQ(kRows[33].tag, 115);
  dragOntoOutline(33);
  EXPECT_EQ(placedCount(), 34);
  // The bubble, the word, the kick, and the last pair coming in.
  EXPECT_EQ(effects().size(), 4u);
  EXPECT_EQ(effects()[2], kFootball);
}

}  // namespace
}  // namespace seabeach_test
