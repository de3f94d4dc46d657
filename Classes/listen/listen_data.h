// The listen game's fixed data: boards, words, layouts, level plans and sequences, the answer
// table, what a level-ending tap sets going, the light slots and the praises. The code that uses
// them only loops over these tables (ListenRules.h).
#pragma once

#include <cstddef>

#include "engine/core/Types.h"

namespace listen_game {

enum class Word { kBig, kSmall, kTall, kShort, kFat, kThin };
constexpr size_t kWordCount = 6;

struct WordArt {
  Word word;
  const char* picture;      // frame of the picture on a board
  const char* wordPicture;  // frame shown while its board is lit or after it is tapped
  const char* sound;
};
// Index = Word.
extern const WordArt kWords[kWordCount];

// Levels 1-3 use four boards, the later levels six.
constexpr int kFewBoards = 4;
constexpr int kManyBoards = 6;

struct BoardPlace {
  int boardCount;
  int tag;
  engine::Vec2 at;
};
constexpr size_t kBoardPlaceCount = kFewBoards + kManyBoards;
extern const BoardPlace kBoardPlaces[kBoardPlaceCount];

// A board in this row shows its word above it, any other board below it.
constexpr float kTopRowY = 600;
constexpr float kTopRowWordY = 700;
constexpr float kBottomRowWordY = 200;

struct LayoutPicture {
  int boardCount;
  int layout;  // 1-3
  int pictureTag;
  int board;
  Word word;
  engine::Vec2 at;  // the board's place, except for some small apples
};
constexpr size_t kLayoutPictureCount = 3 * (kFewBoards + kManyBoards);
extern const LayoutPicture kLayoutPictures[kLayoutPictureCount];

struct LevelPlan {
  int level;
  int sequenceLength;     // words lit and expected
  int points;             // for a complete right answer
  bool drawsLayout;       // a new board layout is drawn when the level is built
  bool restartsAnswer;    // the answer step goes back to 1 when the level is built
  double earAfter;        // from building the level to the ear prompt
  double handAfterLight;  // from the lights' start to the hand prompt
};
constexpr int kLevelCount = 6;
extern const LevelPlan kLevelPlans[kLevelCount];
// From the ear prompt to the lights.
constexpr double kLightAfterEar = 1.0;

constexpr int kMaxSequence = 3;
struct LevelSequence {
  int layout;
  int level;
  int boards[kMaxSequence];  // in the order lit and expected; 0 past the level's length
};
constexpr size_t kLevelSequenceCount = 3 * kLevelCount;
extern const LevelSequence kLevelSequences[kLevelSequenceCount];

// Levels 1 and 4 have one block per layout, whatever answer step is held.
constexpr int kAnyStep = 0;
struct AnswerBlock {
  int layout;
  int level;
  int step;  // 1-3, or kAnyStep
  int expected;
  int testOrder[kManyBoards];  // expected board first; 0 past the level's boards
  int rightWordZ;
  int wrongWordZ;
  int raisedHighlightBoard;  // a tap on this board shows its highlight above the boards; 0 none
};
constexpr size_t kAnswerBlockCount = 36;
// A board lights up (in the lights and under a tap) with this frame, a little wider and taller.
constexpr char kHighlightFrame[] = "s23lightwide.png";
constexpr float kHighlightScaleX = 0.9f;
constexpr float kHighlightScaleY = 1.1f;
extern const AnswerBlock kAnswerBlocks[kAnswerBlockCount];
constexpr int kHighlightZ = 1;
constexpr int kRaisedHighlightZ = 5;

// One step of what a level-ending tap runs on the layer; kEnd closes a script.
enum class Cue { kEnd, kDelay, kStar, kChangeGrade, kRemoveHand, kSetView, kWin };
struct Beat {
  Cue cue;
  double seconds;  // kDelay only
};

constexpr int kAnyLayout = 0;
struct Outcome {
  bool right;
  int level;
  int step;    // kAnyStep, or the step a wrong tap was made at
  int layout;  // kAnyLayout, or the layout it applies to
  int levelAfter;
  const Beat* first;  // scripts run on the layer side by side; null for none
  const Beat* second;
};
constexpr size_t kOutcomeCount = 15;
// The first row that fits a tap applies.
extern const Outcome kOutcomes[kOutcomeCount];

struct LightSlot {
  int highlightTag;
  int wordTag;
  double startsAfter;  // from the start of the lights
};
extern const LightSlot kLightSlots[kMaxSequence];
constexpr double kLitSeconds = 2.0;

struct Praise {
  const char* sound;
  engine::Vec2 starFrom;
};
// Drawn by two draws of the same seed: the sound by one, the star's start by the other.
extern const Praise kPraises[3];

}  // namespace listen_game
