// Look-ups over the listen game's tables. Each answers null (or nothing) for a key the tables do
// not hold: layout 0 before the start, level 7 after some misses, a step past the sequence.
#pragma once

#include <optional>

#include "Classes/listen/listen_data.h"
#include "engine/core/Types.h"

namespace listen_game {

// 4 at levels 3 and below, 6 above (level 7 included).
int boardCountForLevel(int level);
const LevelPlan* findLevelPlan(int level);
std::optional<engine::Vec2> boardPlace(int boardCount, int board);
// Where a board's word picture shows: above a top-row board, below any other.
engine::Vec2 wordPlaceFor(engine::Vec2 board);
// The picture standing on `board` in that layout.
const LayoutPicture* pictureOnBoard(int boardCount, int layout, int board);
const WordArt& wordArt(Word word);
const LevelSequence* findSequence(int layout, int level);
const AnswerBlock* findAnswerBlock(int layout, int level, int step);
// 0, 1 or 2 from the C library's 48-bit generator, seeded with the wall clock's seconds before
// the draw: two draws within one second agree.
int drawOfThree();
// What a level-ending tap runs: the first row that fits.
const Outcome* findOutcome(bool right, int layout, int level, int step);

}  // namespace listen_game
