// The tall/short contest's numbers: places per side, the growth table of the trees, the rain,
// the lightning, the curtain and the round's timeline.
#pragma once

#include <cstddef>

#include "Classes/contest/ContestFrame.h"
#include "engine/core/Types.h"

namespace tall_short {

// One player's things; index 0 is the left side, 1 the right.
struct SideLayout {
  engine::Vec2 cloud;  // the cloud's menu and the prompt over it
  int promptTag;
  engine::Vec2 youngTree;  // picture 1, planted at each round's start
  engine::Vec2 grownTree;  // picture 2 and the full-grown picture replace the tree here
  engine::Vec2 bolt;
  bool boltStartsHidden;  // the bolt's opacity is set to 0 before it flashes
  int rainXFrom;          // drops fall from x = rainXFrom + (random mod rainXSpan)
  unsigned rainXSpan;
};
extern const SideLayout kSides[2];

// The result words of a side, pictures in "CompeteGame/image/".
struct SideWords {
  int tag;
  contest::WordPath path;
  const char* tallWord;
  const char* shortWord;
};
extern const SideWords kWords[2];

// What a tap does to its side's tree once the growth g is counted.
enum class TreeChange {
  kRise,           // y = yBase + yPerStep * g
  kReplaceBigger,  // picture 2 replaces the tree at the side's grownTree
  kStay,
  kReplaceFinal,  // the round's full-grown picture replaces it; g moves on to `skipTo`
};
struct GrowthRow {
  int fromStep, toStep;  // growth values the row covers
  TreeChange change;
  float yBase, yPerStep;
  int skipTo;
};
extern const GrowthRow kGrowth[];
extern const int kGrowthRows;

// The switch bar (index 0 at (59, 57), index 1 at (161, 57)) and the back button.
extern const contest::BarButton kSwitchBar[2];
extern const contest::BarButton kBackButton;

struct CurtainPiece {
  engine::Vec2 closed, open;
  bool flipX, flipY;
};
// The two clouds drawn apart after the build, and the two that meet between rounds.
extern const CurtainPiece kOpeningCurtain[2];
extern const CurtainPiece kRoundCurtain[2];

// The pictures a round shows after the build (those of the build are listed beside the route
// table, as it is reached through the loading screen).
extern const char* const kRoundImages[];
extern const size_t kRoundImageCount;

struct Timeline {
  int countdownStart;
  engine::Vec2 boardFrom, boardTo;
  engine::Vec2 timeLabelAt;
  double resultDelay;         // from the tick that shows 0 to showResult
  double curtainAfterWinner;  // from showResult to cloudsIn
  double curtainAfterTie;
  float tieBelow;        // tree tops closer than this are a tie
  double secondWordGap;  // from the first word's arrival to the second word
  contest::WordMotion wordMotion;
  double curtainSeconds;
  float curtainEaseRate;
  double closedSeconds;            // from resetGame to cloudsOut
  unsigned lightningIntervalFrom;  // the lightning timer's interval: from + (random mod span)
  unsigned lightningIntervalSpan;
  unsigned armDraws;  // a draw below armLeftBelow arms the left side
  unsigned armLeftBelow;
  double boltPenalty;
  double boltFlash;  // each fade of the bolt's four
  int drops;
  int dropYFrom;
  unsigned dropYSpan;
  float dropFall;
  double dropSeconds;
  int firstFinalTree;  // full-grown picture: first + (random mod count)
  unsigned finalTreeCount;
};
extern const Timeline kTimeline;

}  // namespace tall_short
