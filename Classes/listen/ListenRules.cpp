/*
 * Searches the listen game's tables from the top and returns the first row that fits. Row results
 * are pointers or references into constant tables, so they stay valid for the whole run and nobody
 * frees them. A tap is resolved in two stages: the answer block gives the expected board, then the
 * outcome gives what follows.
 */
#include "Classes/listen/ListenRules.h"

#include <cstdlib>

#include "engine/core/Seams.h"

namespace listen_game {

int boardCountForLevel(int level) {
  return level <= 3 ? kFewBoards : kManyBoards;
}

const LevelPlan* findLevelPlan(int level) {
  for (const LevelPlan& plan : kLevelPlans) {
    if (plan.level == level) return &plan;
  }
  return nullptr;
}

std::optional<engine::Vec2> boardPlace(int boardCount, int board) {
  for (const BoardPlace& place : kBoardPlaces) {
    if (place.boardCount == boardCount && place.tag == board) return place.at;
  }
  return std::nullopt;
}

engine::Vec2 wordPlaceFor(engine::Vec2 board) {
  // The exact comparison works because top-row places hold this same 600: {440, 600} gives {440,
  // 700}, and {440, 300} gives {440, 200}.
  return engine::Vec2(board.x, board.y == kTopRowY ? kTopRowWordY : kBottomRowWordY);
}

const LayoutPicture* pictureOnBoard(int boardCount, int layout, int board) {
  for (const LayoutPicture& picture : kLayoutPictures) {
    if (picture.boardCount == boardCount && picture.layout == layout && picture.board == board) {
      return &picture;
    }
  }
  return nullptr;
}

const WordArt& wordArt(Word word) {
  // Indexes without a range check, so the rows must stay in enum order.
  return kWords[static_cast<size_t>(word)];
}

const LevelSequence* findSequence(int layout, int level) {
  for (const LevelSequence& sequence : kLevelSequences) {
    if (sequence.layout == layout && sequence.level == level) return &sequence;
  }
  return nullptr;
}

const AnswerBlock* findAnswerBlock(int layout, int level, int step) {
  for (const AnswerBlock& block : kAnswerBlocks) {
    if (block.layout == layout && block.level == level &&
        (block.step == kAnyStep || block.step == step)) {
      return &block;
    }
  }
  return nullptr;
}

int drawOfThree() {
  srand48(engine::seams::wallClockSeconds());
  return static_cast<int>(lrand48() % 3);
}

// Levels 1 and 4 pass step 0 from their kAnyStep blocks, so only rows that are themselves kAnyStep
// can fit them.
const Outcome* findOutcome(bool right, int layout, int level, int step) {
  for (const Outcome& outcome : kOutcomes) {
    if (outcome.right == right && outcome.level == level &&
        (outcome.step == kAnyStep || outcome.step == step) &&
        (outcome.layout == kAnyLayout || outcome.layout == layout)) {
      return &outcome;
    }
  }
  return nullptr;
}

}  // namespace listen_game
