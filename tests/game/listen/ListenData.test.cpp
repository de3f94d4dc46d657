// The game's own tables against what the game must do (written out in ListenStage), and the
// look-ups over them where a key has no row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/listen/ListenRules.h"
#include "Classes/listen/listen_data.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

using namespace listen_game;

std::vector<int> boardsOf(int level) {
  return level <= 3 ? std::vector<int>{11, 12, 13, 14} : std::vector<int>{11, 12, 13, 14, 15, 16};
}

// Goes through the table in ListenStage row by row, then holds that table against its own
// sequences, so the two must agree as well.
TEST(ListenData, EveryAnswerBlockHoldsItsExpectedBoardTestOrderAndWordDepths) {
  ASSERT_EQ(answerBlocks().size(), kAnswerBlockCount);
  for (const Block& want : answerBlocks()) {
    SCOPED_TRACE(str(want));
    // A wanted step of 0 stands for a row that serves every step. Asking for step 2 there shows
    // that the look-up does not depend on step 1, while the row itself must still say 0.
    const AnswerBlock* block =
        findAnswerBlock(want.layout, want.level, want.step == 0 ? 2 : want.step);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->step, want.step);
    EXPECT_EQ(block->expected, want.expected);
    std::vector<int> order;
    for (int board : block->testOrder) {
      // A zero in testOrder is an empty place and is dropped before the comparison, so a
      // four-board row must leave exactly four boards.
      if (board != 0) order.push_back(board);
    }
    EXPECT_EQ(order, want.testOrder);
    EXPECT_EQ(block->rightWordZ, want.rightWordZ);
    EXPECT_EQ(block->wrongWordZ, want.wrongWordZ);
    const bool raised = want.layout == 1 && want.level == 4;
    EXPECT_EQ(block->raisedHighlightBoard, raised ? 14 : 0);

    // The expected board is the sequence's word at that step, tested first, among all boards.
    const std::vector<int>& sequence = sequenceOf(want.layout, want.level);
    // Steps count from 1 and the sequence from 0: layout 1, level 6, step 3 reads index 2, board
    // 13. Step 0 reads index 0, as its levels have a single word.
    EXPECT_EQ(want.expected, sequence[static_cast<size_t>(want.step == 0 ? 0 : want.step - 1)]);
    EXPECT_EQ(want.testOrder.front(), want.expected);
    // Sorting shows that each board of the level is tested exactly once; a board left out or
    // listed twice makes the lists differ.
    std::vector<int> sorted = want.testOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, boardsOf(want.level));
  }
}

TEST(ListenData, SequencesLayoutsAndWordsAreTheOnesTheGameMustShow) {
  for (int layout = 1; layout <= 3; ++layout) {
    for (int level = 1; level <= 6; ++level) {
      SCOPED_TRACE("layout " + std::to_string(layout) + ", level " + std::to_string(level));
      const LevelSequence* sequence = findSequence(layout, level);
      const LevelPlan* plan = findLevelPlan(level);
      ASSERT_TRUE(sequence && plan);
      const std::vector<int> boards(sequence->boards, sequence->boards + plan->sequenceLength);
      EXPECT_EQ(boards, sequenceOf(layout, level));
      const int count = boardCountForLevel(level);
      // A set keeps one copy of a repeated word, so its size falls below the number of boards if
      // two boards share one.
      std::set<Word> words;
      for (int board : boardsOf(level)) {
        const LayoutPicture* picture = pictureOnBoard(count, layout, board);
        ASSERT_NE(picture, nullptr) << board;
        EXPECT_STREQ(wordArt(picture->word).picture, wordOn(layout, level, board).picture);
        EXPECT_EQ(boardPlace(count, board), boardAt(level, board));
        words.insert(picture->word);
      }
      EXPECT_EQ(words.size(), boardsOf(level).size()) << "a word stands on two boards";
    }
  }
  for (size_t i = 0; i < kWordCount; ++i) {
    EXPECT_EQ(static_cast<size_t>(kWords[i].word), i) << "the word table is indexed by word";
  }
}

TEST(ListenData, LevelPlansGiveThePointsAndTheHandTimes) {
  int total = 0;
  for (int level = 1; level <= 6; ++level) {
    const LevelPlan* plan = findLevelPlan(level);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->points, kPoints[level]) << level;
    // The plan holds separate waits, and their sum must give the time from building the level to
    // the hand.
    EXPECT_DOUBLE_EQ(plan->earAfter + kLightAfterEar + plan->handAfterLight,
                     kHandAfterSetView[level])
        << level;
    EXPECT_EQ(plan->drawsLayout, level == 1 || level == 4) << level;
    total += plan->points;
  }
  EXPECT_EQ(total, 100);
}

TEST(ListenData, LookUpsAnswerNoneWhereTheTablesHaveNoRow) {
  // Level 1 rows take any step, so layouts 0, 4 and -1 must be turned away by the layout alone.
  struct Key {
    int layout, level, step;
  };
  // Before the start, after some misses in level 6, a step past the sequence, nonsense.
  for (const Key& key : {Key{0, 1, 1}, Key{1, 7, 1}, Key{2, 7, 3}, Key{1, 2, 3}, Key{3, 5, 3},
                         Key{3, 6, 4}, Key{4, 1, 1}, Key{-1, 1, 1}, Key{1, 0, 1}}) {
    SCOPED_TRACE(std::to_string(key.layout) + "/" + std::to_string(key.level) + "/" +
                 std::to_string(key.step));
    EXPECT_EQ(findAnswerBlock(key.layout, key.level, key.step), nullptr);
  }
  EXPECT_EQ(findSequence(0, 1), nullptr);
  EXPECT_EQ(findSequence(1, 7), nullptr);
  EXPECT_EQ(findLevelPlan(7), nullptr);
  EXPECT_EQ(pictureOnBoard(4, 0, 11), nullptr);
  EXPECT_EQ(pictureOnBoard(4, 1, 15), nullptr);
  EXPECT_FALSE(boardPlace(4, 16).has_value());
  // This look-up has no empty answer: a level past the last still gets the six-board count.
  EXPECT_EQ(boardCountForLevel(7), 6);
}

}  // namespace
}  // namespace listen_test
