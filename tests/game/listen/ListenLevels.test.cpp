// Building the levels: boards and pictures of every layout, the layout drawn only at levels 1 and
// 4, the ear and hand prompts with their times and sounds, and touches closed until the hand.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

// Picture tags by board: 15-18 on boards 11-14; 17-22 on boards 11, 14, 12, 15, 13, 16.
int pictureTag(int level, int board) {
  // With four boards, board 12 gives tag 16. With six, the tag is read from the table at board -
  // 11, so board 12 gives 19.
  if (level <= 3) return board + 4;
  const int kSix[] = {17, 19, 21, 18, 20, 22};
  return kSix[board - 11];
}

// The small apple stands higher on its board in these places; everything else on its board.
engine::Vec2 pictureAt(int layout, int level, int board) {
  // Keyed by layout, number of boards and board; a place without a row falls through to the
  // board's own position. Each row is 50 above its board: board 12 of four stands at y 300, its
  // apple at 350. Layout 2 has no four-board row, as the small apple is not among its words there.
  const struct {
    int layout, boards, board;
    engine::Vec2 at;
  } kRaised[] = {{1, 4, 12, {440, 350}},
                 {3, 4, 14, {840, 350}},
                 {1, 6, 12, {640, 650}},
                 {2, 6, 16, {1040, 350}},
                 {3, 6, 13, {1040, 650}}};
  const int boards = level <= 3 ? 4 : 6;
  for (const auto& r : kRaised) {
    if (r.layout == layout && r.boards == boards && r.board == board) return r.at;
  }
  return boardAt(level, board);
}

// Any board of the level that is not the first word of its sequence.
int wrongBoard(int layout, int level) {
  // Boards 11 and 12 exist at every level. Board 11 is the miss unless the sequence starts with
  // it, and then 12 is.
  return sequenceOf(layout, level)[0] == 11 ? 12 : 11;
}

class ListenLevels : public ListenTest {
 protected:
  void expectBoardsAndPictures(int layout, int level) {
    const int boards = level <= 3 ? 4 : 6;
    for (int board = 11; board < 11 + boards; ++board) {
      SCOPED_TRACE("board " + std::to_string(board));
      engine::Node* b = node(board);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(frameOf(b), "s23board.png");
      EXPECT_EQ(b->getPosition(), boardAt(level, board));
      EXPECT_FLOAT_EQ(b->getScaleX(), 1.25f);
      EXPECT_FLOAT_EQ(b->getScaleY(), 1.0f);
      EXPECT_EQ(b->getZOrder(), 2);
      engine::Node* picture = node(pictureTag(level, board));
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(frameOf(picture), wordOn(layout, level, board).picture);
      EXPECT_EQ(picture->getPosition(), pictureAt(layout, level, board));
      EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
      EXPECT_EQ(picture->getZOrder(), 3);
    }
    // The first tag after the pictures must be free: 11 + 4 + 4 = 19 with four boards, 11 + 6 + 6
    // = 23 with six.
    EXPECT_EQ(node(11 + boards + (boards == 4 ? 4 : 6)), nullptr);
  }
};

TEST_F(ListenLevels, EveryLayoutPutsItsPicturesOnFourBoardsAndThenOnSix) {
  for (int layout = 1; layout <= 3; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    open();
    start(layout);
    expectBoardsAndPictures(layout, 1);
    reach(layout, 4, 0);
    expectBoardsAndPictures(layout, 4);
  }
}

TEST_F(ListenLevels, OnlyLevelsOneAndFourDrawTheLayout) {
  open();
  start(1);
  // Every later draw would give layout 3, then layout 2.
  stage.setWallClock(clockGiving(2));
  // Indexed by level, with index 0 unused. Levels 2 and 3 keep layout 1 although the clock now
  // gives 3, and levels 5 and 6 keep 3 although it then gives 2.
  const int expected[] = {0, 1, 1, 1, 3, 3, 3};
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    waitForHand();
    ASSERT_EQ(game()->getLevel(), level);
    EXPECT_EQ(game()->getBoardLayout(), expected[level]);
    expectBoardsAndPictures(expected[level], level);
    // Level 4 has drawn its layout by now, so the new clock can only show up if level 5 or 6 draws
    // again.
    if (level == 4) stage.setWallClock(clockGiving(1));
    tapBoard(level, wrongBoard(expected[level], level));
  }
}

TEST_F(ListenLevels, EarAndHandComeAtTheirTimesWithTheirSoundsAndAnimations) {
  open();
  stage.audio().clear();
  start(2);
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Taken before the tap because the next level removes this board from the layer; the reference
    // keeps the node alive so that its parent can still be asked for.
    engine::RefPtr<engine::Node> oldBoard(node(11));
    if (level > 1) {
      tapBoard(level - 1, wrongBoard(2, level - 1));
      // The old board leaving the layer marks the moment the new level is built, and the ear's
      // time is counted from there.
      ASSERT_GE(secondsUntil([&] { return oldBoard->getParent() == nullptr; }, 2), 0);
    }
    const int listens = timesPlayed("ListenGame/mp3/s23listen.ogg");
    const double earAt = secondsUntil([this] { return node(ListenGameScene::kTagEar) != nullptr; });
    EXPECT_NEAR(earAt, kEarAfterSetView[level], 1.5 * testing_support::StageHarness::kFrame);
    EXPECT_EQ(timesPlayed("ListenGame/mp3/s23listen.ogg"), listens + 1);
    engine::Node* ear = node(ListenGameScene::kTagEar);
    EXPECT_EQ(frameOf(ear), "s23ear1.png");
    EXPECT_EQ(ear->getPosition(), engine::Vec2(400, 85));
    EXPECT_EQ(ear->getZOrder(), 1);
    stage.advance(0.3);
    EXPECT_EQ(frameOf(ear), "s23ear2.png");
    stage.advance(0.3);
    EXPECT_EQ(frameOf(ear), "s23ear1.png");

    // Touches stay closed while the ear and the lights are shown.
    const std::vector<engine::Node*> before = children();
    tapBoard(level, sequenceOf(2, level)[0]);
    EXPECT_EQ(addedSince(before).size(), 0u);

    const int repeats = timesPlayed("ListenGame/mp3/s23repeat.ogg");
    // secondsUntil counts from its own call, so the ear's time and the two 0.3 s steps above are
    // added back.
    const double handAt = earAt + 0.6 + secondsUntil([this] { return game()->isTouchOpen(); });
    EXPECT_NEAR(handAt, kHandAfterSetView[level], 1.5 * testing_support::StageHarness::kFrame);
    EXPECT_EQ(timesPlayed("ListenGame/mp3/s23repeat.ogg"), repeats + 1);
    EXPECT_EQ(node(ListenGameScene::kTagEar), nullptr);
    engine::Node* hand = node(ListenGameScene::kTagHand);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(frameOf(hand), "s23hand1.png");
    EXPECT_EQ(hand->getPosition(), engine::Vec2(880, 85));
    EXPECT_EQ(hand->getZOrder(), 1);
    // The first frame has just been checked, so the list starts at the second and wraps round to
    // the first.
    for (const char* frame : {"s23hand2.png", "s23hand3.png", "s23hand1.png"}) {
      stage.advance(0.2);
      EXPECT_EQ(frameOf(hand), frame);
    }
  }
}

TEST_F(ListenLevels, TheAnswerStepStartsAgainAtLevelsTwoThreeFiveAndSixOnly) {
  open();
  start(3);
  // Level 4 keeps the 3 that level 3 ended on. Its answer rows have step 0 and serve any step, so
  // one tap still answers it.
  const int expected[] = {0, 1, 1, 1, 3, 1, 1};
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    waitForHand();
    EXPECT_EQ(game()->getAnswerStep(), expected[level]);
    answerRight(3, level);
  }
}

}  // namespace
}  // namespace listen_test
