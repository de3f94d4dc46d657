// Every one of the 36 answer blocks, reached by playing: a tap between the boards, the right tap,
// a wrong tap and a tap on an earlier word of the sequence, with the fields they change and the
// highlight and word they show.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

struct Fields {
  bool touchOpen;
  int answerStep;
  int score;
  int level;
  int boardLayout;
  bool operator==(const Fields& o) const {
    return touchOpen == o.touchOpen && answerStep == o.answerStep && score == o.score &&
           level == o.level && boardLayout == o.boardLayout;
  }
};

void PrintTo(const Fields& f, std::ostream* out) {
  *out << "{open " << f.touchOpen << ", step " << f.answerStep << ", score " << f.score
       << ", level " << f.level << ", layout " << f.boardLayout << "}";
}

// What a wrong tap leaves in `level`.
int levelAfterWrongTap(const Block& b) {
  if (b.level < 6) return b.level + 1;
  return b.step == 3 && b.layout != 2 ? 6 : 7;
}

class AnswerBlocks : public ListenTest, public ::testing::WithParamInterface<Block> {
 protected:
  Fields fields() const {
    return {game()->isTouchOpen(), game()->getAnswerStep(), game()->getScore(), game()->getLevel(),
            game()->getBoardLayout()};
  }

  // Taps the board and checks the two untagged feedback sprites it adds.
  void tapAndExpectFeedback(const Block& b, int board, int wordZ) {
    const std::vector<engine::Node*> before = children();
    tapBoard(b.level, board);
    const std::vector<engine::Node*> added = addedSince(before);
    ASSERT_EQ(added.size(), 2u);
    const engine::Node* highlight = added[0];
    const engine::Node* word = added[1];
    EXPECT_EQ(frameOf(highlight), kLightFrame);
    EXPECT_EQ(highlight->getPosition(), boardAt(b.level, board));
    EXPECT_FLOAT_EQ(highlight->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(highlight->getScaleY(), 1.1f);
    EXPECT_EQ(highlight->getTag(), engine::Node::kNoTag);
    EXPECT_EQ(frameOf(word), wordOn(b.layout, b.level, board).wordPicture);
    EXPECT_EQ(word->getPosition(), wordAt(b.level, board));
    EXPECT_EQ(word->getZOrder(), wordZ);
    EXPECT_EQ(word->getTag(), engine::Node::kNoTag);
  }

  // The tapped word's sound on the next frame; the no sound 0.5 s later, once, or never.
  void expectSounds(const std::string& wordSound, bool wrong) {
    stage.frame();
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(effects().front(), wordSound);
    stage.advance(0.45);
    EXPECT_EQ(timesPlayed(kNoSound), 0);
    stage.advance(0.1);
    EXPECT_EQ(timesPlayed(kNoSound), wrong ? 1 : 0);
    stage.advance(1.0);
    EXPECT_EQ(timesPlayed(kNoSound), wrong ? 1 : 0);
  }
};

TEST_P(AnswerBlocks, ATapBetweenTheBoardsChangesNothingAndTheRightTapMovesOn) {
  const Block& b = GetParam();
  reach(b.layout, b.level, b.step);
  if (HasFatalFailure()) return;
  const Fields before = fields();
  const std::vector<engine::Node*> nodes = children();
  stage.audio().clear();
  stage.tap(kBetweenBoards);
  stage.frame();
  EXPECT_EQ(fields(), before);
  EXPECT_EQ(children(), nodes);
  EXPECT_TRUE(effects().empty());

  const int length = static_cast<int>(sequenceOf(b.layout, b.level).size());
  const bool last = b.step == 0 || b.step == length;
  tapAndExpectFeedback(b, b.expected, b.rightWordZ);
  if (last) {
    const int next = b.level == 6 ? 6 : b.level + 1;
    EXPECT_EQ(fields(),
              (Fields{false, before.answerStep, before.score + kPoints[b.level], next, b.layout}));
  } else {
    EXPECT_EQ(fields(), (Fields{true, b.step + 1, before.score, b.level, b.layout}));
  }
  expectSounds(wordOn(b.layout, b.level, b.expected).sound, false);
}

TEST_P(AnswerBlocks, AWrongTapShowsTheTappedWordSaysNoAndEndsTheLevelWithoutPoints) {
  const Block& b = GetParam();
  reach(b.layout, b.level, b.step);
  if (HasFatalFailure()) return;
  const Fields before = fields();
  stage.audio().clear();
  const int wrong = b.testOrder[1];
  tapAndExpectFeedback(b, wrong, b.wrongWordZ);
  EXPECT_EQ(fields(),
            (Fields{false, before.answerStep, before.score, levelAfterWrongTap(b), b.layout}));
  expectSounds(wordOn(b.layout, b.level, wrong).sound, true);
}

std::string blockName(const ::testing::TestParamInfo<Block>& info) {
  const Block& b = info.param;
  return "Layout" + std::to_string(b.layout) + "Level" + std::to_string(b.level) + "Step" +
         (b.step == 0 ? std::string("Any") : std::to_string(b.step));
}

INSTANTIATE_TEST_SUITE_P(All, AnswerBlocks, ::testing::ValuesIn(answerBlocks()), blockName);

// Blocks past the first word of their sequence.
std::vector<Block> laterSteps() {
  std::vector<Block> later;
  for (const Block& b : answerBlocks()) {
    if (b.step >= 2) later.push_back(b);
  }
  return later;
}

class LaterSteps : public AnswerBlocks {};

TEST_P(LaterSteps, TappingTheBoardOfAnEarlierWordAgainIsWrong) {
  const Block& b = GetParam();
  reach(b.layout, b.level, b.step);
  if (HasFatalFailure()) return;
  const int earlier = sequenceOf(b.layout, b.level)[static_cast<size_t>(b.step - 2)];
  const Fields before = fields();
  stage.audio().clear();
  tapAndExpectFeedback(b, earlier, b.wrongWordZ);
  EXPECT_EQ(fields(),
            (Fields{false, before.answerStep, before.score, levelAfterWrongTap(b), b.layout}));
  expectSounds(wordOn(b.layout, b.level, earlier).sound, true);
}

INSTANTIATE_TEST_SUITE_P(All, LaterSteps, ::testing::ValuesIn(laterSteps()), blockName);

// Layout 1, level 4 is the one block whose highlight can stand above the boards: for board 14.
TEST_F(ListenTest, OnlyBoardFourteenOfLayoutOneLevelFourLightsAboveTheBoards) {
  for (int board : {11, 12, 13, 14, 15, 16}) {
    SCOPED_TRACE(board);
    reach(1, 4, 0);
    if (HasFatalFailure()) return;
    const std::vector<engine::Node*> before = children();
    tapBoard(4, board);
    const std::vector<engine::Node*> added = addedSince(before);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->getZOrder(), board == 14 ? 5 : 1);
  }
}

// A board of the test order that is not on the layer is passed over.
TEST_F(ListenTest, ABoardMissingFromTheLayerIsPassedOver) {
  reach(1, 1, 0);
  if (HasFatalFailure()) return;
  stage.layer()->removeChildByTag(12);  // the expected board, first in the test order
  const std::vector<engine::Node*> before = children();
  tapBoard(1, 12);
  EXPECT_EQ(children(), before);
  EXPECT_TRUE(game()->isTouchOpen());
  tapBoard(1, 13);
  EXPECT_EQ(addedSince(before).size(), 2u);
  EXPECT_EQ(game()->getLevel(), 2);
  EXPECT_EQ(game()->getScore(), 0);
}

// The shipped boards never overlap; stacked, the first of the test order takes the tap.
TEST_F(ListenTest, WhereBoardsOverlapTheFirstInTheTestOrderTakesTheTap) {
  // Layout 2, level 5, step 2 tests 14, 13, 12, 11, 15, 16.
  for (bool expectedOnTop : {true, false}) {
    SCOPED_TRACE(expectedOnTop ? "expected board in the stack" : "expected board apart");
    reach(2, 5, 2);
    if (HasFatalFailure()) return;
    const engine::Vec2 stack = boardAt(5, 11);
    for (int board : {13, 12}) node(board)->setPosition(stack);
    if (expectedOnTop) node(14)->setPosition(stack);
    const std::vector<engine::Node*> before = children();
    stage.tap(stack);
    const std::vector<engine::Node*> added = addedSince(before);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(frameOf(added[1]), expectedOnTop ? "s23fat.png" : "s23tall.png");
    EXPECT_EQ(added[1]->getPosition(), wordAt(5, expectedOnTop ? 14 : 13));
    EXPECT_EQ(game()->getLevel(), 6);
    EXPECT_EQ(game()->getScore(), expectedOnTop ? 70 : 50);
  }
}

}  // namespace
}  // namespace listen_test
