/*
 * Holds the tables that drive the listen game from the first board to the celebration. A layout
 * and level select the pictures, the boards to light and the answer blocks, and a level-ending tap
 * selects an outcome whose scripts run on the layer. The tables depend on each other: board tags,
 * sequences and expected answers must agree, and a change to one usually needs a matching change
 * in another. Rows are found by their key fields, except the words, which are found by position.
 */
#include "Classes/listen/listen_data.h"

namespace listen_game {

// Tables one row per line, columns lined up.
// clang-format off

constexpr WordArt kWords[kWordCount] = {
    // word        picture              word picture   sound
    {Word::kBig,   "s23bigapple.png",   "s23big.png",   "ListenGame/mp3/pubbig.ogg"},
    {Word::kSmall, "s23smallapple.png", "s23small.png", "ListenGame/mp3/pubsmall.ogg"},
    {Word::kTall,  "s23talltree.png",   "s23tall.png",  "ListenGame/mp3/pubtall.ogg"},
    {Word::kShort, "s23shorttree.png",  "s23short.png", "ListenGame/mp3/pubshort.ogg"},
    {Word::kFat,   "s23fatboy.png",     "s23fat.png",   "ListenGame/mp3/pubfat.ogg"},
    {Word::kThin,  "s23thinboy.png",    "s23thin.png",  "ListenGame/mp3/pubthin.ogg"},
};

// The same tag stands in different places for the two board counts, so a look-up needs both. Four
// boards are numbered down each column, six along each row: tag 12 is bottom left among four but
// top middle among six.
constexpr BoardPlace kBoardPlaces[kBoardPlaceCount] = {
    // boards  tag  place
    {4, 11, {440, 600}},
    {4, 12, {440, 300}},
    {4, 13, {840, 600}},
    {4, 14, {840, 300}},
    {6, 11, {240, 600}},
    {6, 12, {640, 600}},
    {6, 13, {1040, 600}},
    {6, 14, {240, 300}},
    {6, 15, {640, 300}},
    {6, 16, {1040, 300}},
};

// Each small apple stands 50 above its board's place, as {440, 350} on the board at {440, 300}.
// Tap feedback takes its position from kBoardPlaces, so this shift does not move the highlight or
// the word. Picture tags begin after the board tags of the same view: 15 after 11-14, and 17 after
// 11-16.
constexpr LayoutPicture kLayoutPictures[kLayoutPictureCount] = {
    // boards  layout  picture tag  board  word          place
    {4, 1, 15, 11, Word::kBig,   {440, 600}},
    {4, 1, 16, 12, Word::kSmall, {440, 350}},
    {4, 1, 17, 13, Word::kThin,  {840, 600}},
    {4, 1, 18, 14, Word::kFat,   {840, 300}},
    {4, 2, 15, 11, Word::kThin,  {440, 600}},
    {4, 2, 16, 12, Word::kTall,  {440, 300}},
    {4, 2, 17, 13, Word::kFat,   {840, 600}},
    {4, 2, 18, 14, Word::kShort, {840, 300}},
    {4, 3, 15, 11, Word::kTall,  {440, 600}},
    {4, 3, 16, 12, Word::kShort, {440, 300}},
    {4, 3, 17, 13, Word::kBig,   {840, 600}},
    {4, 3, 18, 14, Word::kSmall, {840, 350}},
    {6, 1, 17, 11, Word::kTall,  {240, 600}},
    {6, 1, 18, 14, Word::kShort, {240, 300}},
    {6, 1, 19, 12, Word::kSmall, {640, 650}},
    {6, 1, 20, 15, Word::kBig,   {640, 300}},
    {6, 1, 21, 13, Word::kFat,   {1040, 600}},
    {6, 1, 22, 16, Word::kThin,  {1040, 300}},
    {6, 2, 17, 11, Word::kShort, {240, 600}},
    {6, 2, 18, 14, Word::kFat,   {240, 300}},
    {6, 2, 19, 12, Word::kBig,   {640, 600}},
    {6, 2, 20, 15, Word::kThin,  {640, 300}},
    {6, 2, 21, 13, Word::kTall,  {1040, 600}},
    {6, 2, 22, 16, Word::kSmall, {1040, 350}},
    {6, 3, 17, 11, Word::kTall,  {240, 600}},
    {6, 3, 18, 14, Word::kThin,  {240, 300}},
    {6, 3, 19, 12, Word::kFat,   {640, 600}},
    {6, 3, 20, 15, Word::kBig,   {640, 300}},
    {6, 3, 21, 13, Word::kSmall, {1040, 650}},
    {6, 3, 22, 16, Word::kShort, {1040, 300}},
};

// The hand's delay is the start of the last light plus the 2 seconds it stays lit: for three
// words, 5.0 + 2.0 = 7.0. Levels 1 and 4 draw a layout that the next two levels keep. They do not
// restart the answer step, which is harmless because their answer blocks accept any step. A game
// without a miss scores 5 + 10 + 25 + 10 + 20 + 30 = 100.
constexpr LevelPlan kLevelPlans[kLevelCount] = {
    // level  length  points  draws layout  restarts answer  ear after  hand after light
    {1, 1,  5, true,  false, 1.0, 2.0},
    {2, 2, 10, false, true,  2.0, 4.5},
    {3, 3, 25, false, true,  2.0, 7.0},
    {4, 1, 10, true,  false, 2.0, 2.0},
    {5, 2, 20, false, true,  2.0, 4.5},
    {6, 3, 30, false, true,  2.0, 7.0},
};

// Within levels 1-3 and again within 4-6, each level repeats the one before and adds a board,
// which works only while the layout is kept. The order must match the expected boards of
// kAnswerBlocks, step by step.
constexpr LevelSequence kLevelSequences[kLevelSequenceCount] = {
    // layout  level  boards lit and expected, in order
    {1, 1, {12}},
    {1, 2, {12, 13}},
    {1, 3, {12, 13, 14}},
    {1, 4, {15}},
    {1, 5, {15, 11}},
    {1, 6, {15, 11, 13}},
    {2, 1, {11}},
    {2, 2, {11, 14}},
    {2, 3, {11, 14, 13}},
    {2, 4, {12}},
    {2, 5, {12, 14}},
    {2, 6, {12, 14, 16}},
    {3, 1, {13}},
    {3, 2, {13, 14}},
    {3, 3, {13, 14, 12}},
    {3, 4, {11}},
    {3, 5, {11, 16}},
    {3, 6, {11, 16, 14}},
};

// Each layout needs 1 + 2 + 3 blocks for levels 1-3 and the same for 4-6, so 12 per layout and 36
// in all. Every test order starts with the expected board and names each board of the level once;
// a board left out could not be tapped.
constexpr AnswerBlock kAnswerBlocks[kAnswerBlockCount] = {
    // layout  level  step  expected  test order                  word z right, wrong  raised highlight
    {1, 1, kAnyStep, 12, {12, 11, 13, 14},         5, 5, 0},
    {1, 2, 1,        12, {12, 11, 13, 14},         5, 5, 0},
    {1, 2, 2,        13, {13, 11, 12, 14},         5, 5, 0},
    {1, 3, 1,        12, {12, 11, 13, 14},         5, 5, 0},
    {1, 3, 2,        13, {13, 11, 12, 14},         5, 5, 0},
    {1, 3, 3,        14, {14, 11, 12, 13},         5, 5, 0},
    {1, 4, kAnyStep, 15, {15, 11, 12, 13, 14, 16}, 5, 5, 14},
    {1, 5, 1,        15, {15, 11, 12, 13, 14, 16}, 5, 5, 0},
    {1, 5, 2,        11, {11, 13, 12, 14, 15, 16}, 5, 5, 0},
    {1, 6, 1,        15, {15, 11, 12, 13, 14, 16}, 5, 5, 0},
    {1, 6, 2,        11, {11, 13, 12, 14, 15, 16}, 5, 5, 0},
    {1, 6, 3,        13, {13, 11, 12, 14, 15, 16}, 5, 5, 0},
    {2, 1, kAnyStep, 11, {11, 12, 13, 14},         5, 5, 0},
    {2, 2, 1,        11, {11, 12, 13, 14},         5, 5, 0},
    {2, 2, 2,        14, {14, 11, 12, 13},         5, 5, 0},
    {2, 3, 1,        11, {11, 12, 13, 14},         5, 5, 0},
    {2, 3, 2,        14, {14, 11, 12, 13},         5, 5, 0},
    {2, 3, 3,        13, {13, 11, 12, 14},         5, 5, 0},
    {2, 4, kAnyStep, 12, {12, 11, 15, 13, 14, 16}, 5, 5, 0},
    {2, 5, 1,        12, {12, 11, 15, 13, 14, 16}, 5, 5, 0},
    {2, 5, 2,        14, {14, 13, 12, 11, 15, 16}, 5, 5, 0},
    {2, 6, 1,        12, {12, 11, 15, 13, 14, 16}, 5, 5, 0},
    {2, 6, 2,        14, {14, 13, 12, 11, 15, 16}, 5, 5, 0},
    {2, 6, 3,        16, {16, 11, 12, 14, 15, 13}, 5, 5, 0},
    {3, 1, kAnyStep, 13, {13, 11, 12, 14},         3, 3, 0},
    {3, 2, 1,        13, {13, 11, 12, 14},         3, 3, 0},
    {3, 2, 2,        14, {14, 11, 12, 13},         3, 3, 0},
    {3, 3, 1,        13, {13, 11, 12, 14},         3, 3, 0},
    {3, 3, 2,        14, {14, 11, 12, 13},         3, 3, 0},
    {3, 3, 3,        12, {12, 11, 14, 13},         3, 3, 0},
    {3, 4, kAnyStep, 11, {11, 12, 15, 13, 14, 16}, 5, 3, 0},
    {3, 5, 1,        11, {11, 12, 15, 13, 14, 16}, 5, 5, 0},
    {3, 5, 2,        16, {16, 13, 12, 11, 15, 14}, 5, 5, 0},
    {3, 6, 1,        11, {11, 12, 15, 13, 14, 16}, 3, 3, 0},
    {3, 6, 2,        16, {16, 13, 12, 11, 15, 14}, 3, 3, 0},
    {3, 6, 3,        14, {14, 11, 12, 16, 15, 13}, 3, 3, 0},
};

// What a level-ending tap runs on the layer.
constexpr Beat kPraiseThenScore[] = {
    {Cue::kDelay, 0.3}, {Cue::kStar, 0}, {Cue::kDelay, 0.5}, {Cue::kChangeGrade, 0},
    {Cue::kRemoveHand, 0}, {Cue::kEnd, 0}};
// The score changes together with the star at 0.3 s, where kPraiseThenScore waits until 0.8 s.
constexpr Beat kPraiseWithScore[] = {
    {Cue::kDelay, 0.3}, {Cue::kStar, 0}, {Cue::kChangeGrade, 0}, {Cue::kRemoveHand, 0},
    {Cue::kEnd, 0}};
// The next view waits in the same script, until 0.3 + 0.5 + 2.0 = 2.8 s after the tap. Only level
// 3 uses it, just before the boards go from four to six.
constexpr Beat kPraiseThenScoreThenNextLevel[] = {
    {Cue::kDelay, 0.3}, {Cue::kStar, 0}, {Cue::kDelay, 0.5}, {Cue::kChangeGrade, 0},
    {Cue::kRemoveHand, 0}, {Cue::kDelay, 2.0}, {Cue::kSetView, 0}, {Cue::kEnd, 0}};
// Runs beside a praise script, so the next level is set up before the star appears at 0.3 s.
constexpr Beat kNextLevelNow[] = {{Cue::kSetView, 0}, {Cue::kEnd, 0}};
// The 1 second wait outlasts the half-second tap feedback, and the hand goes before the new view
// is built.
constexpr Beat kMissThenNextLevel[] = {
    {Cue::kDelay, 1.0}, {Cue::kRemoveHand, 0}, {Cue::kSetView, 0}, {Cue::kEnd, 0}};
// As the second script after a miss, this fires 1 second after the kSetView of kMissThenNextLevel.
constexpr Beat kWinAfterTwo[] = {{Cue::kDelay, 2.0}, {Cue::kWin, 0}, {Cue::kEnd, 0}};
constexpr Beat kWinAfterThree[] = {{Cue::kDelay, 3.0}, {Cue::kWin, 0}, {Cue::kEnd, 0}};

// The narrow rows must stay above the general ones. A miss at level 6, step 3 in layout 1 or 3
// stops at its own row and keeps level 6; in layout 2 it falls to the last row and sets level 7.
// On levels 1-5 a miss moves on to the next level just as a right answer does, but without points
// or praise.
constexpr Outcome kOutcomes[kOutcomeCount] = {
    // right  level  step      layout      level after  first script                   second script
    {true,  1, kAnyStep, kAnyLayout, 2, kPraiseThenScore,              kNextLevelNow},
    {true,  2, kAnyStep, kAnyLayout, 3, kPraiseWithScore,              kNextLevelNow},
    {true,  3, kAnyStep, kAnyLayout, 4, kPraiseThenScoreThenNextLevel, nullptr},
    {true,  4, kAnyStep, kAnyLayout, 5, kPraiseThenScore,              kNextLevelNow},
    {true,  5, kAnyStep, kAnyLayout, 6, kPraiseWithScore,              kNextLevelNow},
    {true,  6, kAnyStep, kAnyLayout, 6, kPraiseThenScore,              kWinAfterTwo},
    {false, 1, kAnyStep, kAnyLayout, 2, kMissThenNextLevel,            nullptr},
    {false, 2, kAnyStep, kAnyLayout, 3, kMissThenNextLevel,            nullptr},
    {false, 3, kAnyStep, kAnyLayout, 4, kMissThenNextLevel,            nullptr},
    {false, 4, kAnyStep, kAnyLayout, 5, kMissThenNextLevel,            nullptr},
    {false, 5, kAnyStep, kAnyLayout, 6, kMissThenNextLevel,            nullptr},
    {false, 6, 3,        1,          6, kWinAfterThree,                nullptr},
    {false, 6, 3,        3,          6, kWinAfterThree,                nullptr},
    {false, 6, kAnyStep, 1,          7, kMissThenNextLevel,            kWinAfterThree},
    {false, 6, kAnyStep, kAnyLayout, 7, kMissThenNextLevel,            kWinAfterTwo},
};

// Starts are 2.5 s apart and a light lasts 2.0 s, which leaves half a second of dark between
// words.
constexpr LightSlot kLightSlots[kMaxSequence] = {
    // highlight tag  word tag  starts after
    {51, 52, 0.0},
    {53, 54, 2.5},
    {55, 56, 5.0},
};

// Three rows to match the 0 to 2 of drawOfThree; change the row count and its modulus together.
constexpr Praise kPraises[3] = {
    // sound                           star from
    {"ListenGame/mp3/s23wonderful.ogg", {0, 768}},
    {"ListenGame/mp3/s23great.ogg",     {640, 768}},
    {"ListenGame/mp3/s23yeah.ogg",      {1280, 768}},
};

// clang-format on

}  // namespace listen_game
