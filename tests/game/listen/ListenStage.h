// The listen game on the stage harness: what the game is expected to do, written out apart from
// the game's own tables, and the moves and probes its tests share.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "tests/support/StageHarness.h"

class ListenGameScene;

namespace engine {
class Sprite;
}

namespace listen_test {

struct WordFiles {
  const char* name;  // "big"
  const char* picture;
  const char* wordPicture;
  const char* sound;
};
// The word standing on a board of a level in a layout.
const WordFiles& wordOn(int layout, int level, int board);

// A board's place at a level (four boards at levels 1-3, six later).
engine::Vec2 boardAt(int level, int board);
// Where a board's word shows: (x, 700) for the top row, (x, 200) for the bottom one.
engine::Vec2 wordAt(int level, int board);

// The boards lit and expected at (layout, level), in order.
const std::vector<int>& sequenceOf(int layout, int level);

struct Block {
  int layout;
  int level;
  int step;  // 0: any
  int expected;
  std::vector<int> testOrder;
  int rightWordZ;
  int wrongWordZ;
};
// All 36 answer blocks.
const std::vector<Block>& answerBlocks();
std::string str(const Block& block);
void PrintTo(const Block& block, std::ostream* out);

// Points for a complete right answer at each level; index = level.
constexpr int kPoints[] = {0, 5, 10, 25, 10, 20, 30};
// From setView to the hand, by level; index = level.
constexpr double kHandAfterSetView[] = {0, 4, 7.5, 10, 5, 7.5, 10};
// From setView to the ear, by level.
constexpr double kEarAfterSetView[] = {0, 1, 2, 2, 2, 2, 2};

constexpr char kLightFrame[] = "s23lightwide.png";
constexpr char kNoSound[] = "ListenGame/mp3/s23nono.ogg";
constexpr char kStarSound[] = "ListenGame/mp3/s23star.ogg";
constexpr char kMusic[] = "ListenGame/mp3/s23bgmusic.ogg";
constexpr char kIntroSound[] = "ListenGame/mp3/s23intro.ogg";
constexpr char kWinSound[] = "ListenGame/mp3/tgfgameWin.ogg";
constexpr char kClick[] = "PublicAudio/pubclick.mp3";
constexpr char kMenuMusic[] = "CompeteGame/audio/s22bgballoon.mp3";

// Seconds since the epoch at which a fresh draw (srand48 with them, then lrand48() % 3) gives
// `draw` (0-2), so a test chooses the layout (draw + 1) and the praise.
long clockGiving(int draw);

constexpr engine::Vec2 kStartButton{1045, 205};
// Between the boards: on no board of either arrangement.
constexpr engine::Vec2 kBetweenBoards{440, 450};

class ListenTest : public ::testing::Test {
 protected:
  // Runs a new listen scene and lets it enter the stage.
  void open();
  ListenGameScene* game() const;
  engine::Node* node(int tag) const { return stage.find({tag}); }
  std::string frameOf(const engine::Node* node) const;

  // Chooses the layout by the clock and taps the start button; level 1 is being built.
  void start(int layout);
  // Steps frames until touches open again (the hand prompt); fails after `limit` seconds.
  void waitForHand(double limit = 12);
  // From a fresh screen: starts with `layout` and answers right up to (level, step), with the hand
  // shown and touches open there.
  void reach(int layout, int level, int step);
  void tapBoard(int level, int board) { stage.tap(boardAt(level, board)); }
  // Answers the current level right, from its current step.
  void answerRight(int layout, int level, int fromStep = 1);

  // Steps frames until `done` holds, answering the seconds that took; -1 past `limit`.
  double secondsUntil(const std::function<bool()>& done, double limit = 15);

  // The layer's children that are not in `before`, in order of addition.
  std::vector<engine::Node*> addedSince(const std::vector<engine::Node*>& before) const;
  std::vector<engine::Node*> children() const;
  // Sprites on the layer at this z showing this frame or image.
  std::vector<engine::Sprite*> spritesShowing(const std::string& frame, int z) const;

  // Effects played since the audio record was last cleared.
  std::vector<std::string> effects() const;
  int timesPlayed(const std::string& path) const;
  std::string scoreText() const;
  std::string runningLayer() const;

  testing_support::StageHarness stage;
};

}  // namespace listen_test
