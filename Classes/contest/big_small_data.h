// The big/small contest's numbers: the three character sets, the balloon bunches, the bee, the
// bubble curtain and the round's timeline.
#pragma once

#include <cstddef>

#include "Classes/contest/ContestFrame.h"
#include "engine/core/Types.h"

namespace big_small {

constexpr int kCharacterSets = 3;

// One child of a set with its balloon, a frame from the contest's sheets.
struct SetSide {
  engine::Vec2 child;
  const char* balloon;
  engine::Vec2 balloonAt;
};
// Index [set - 1][side - 1].
extern const SetSide kSets[kCharacterSets][2];
// The particle file of a popped balloon, index set - 1.
extern const char* const kBursts[kCharacterSets];

// Tags and places of one side; index 0 is the left side, 1 the right.
struct SideTags {
  int bunch;
  engine::Vec2 bunchAt;
  int child;
  int balloon;
  int prompt;
  int word;
  contest::WordPath wordPath;
  const char* bigWord;
  const char* smallWord;
};
extern const SideTags kSides[2];

// The switch bar (index 0 at (59, 57), index 1 at (161, 57)) in the order it is built, and the
// back button.
extern const contest::BarButton kSwitchBar[2];
extern const contest::BarButton kBackButton;

// The pictures the build asks for, in that order (the other contests' switch bars build this one
// at a tap, so they have them decoded ahead), and those a round shows later.
extern const char* const kBuildImages[];
extern const size_t kBuildImageCount;
extern const char* const kRoundImages[];
extern const size_t kRoundImageCount;

struct Timeline {
  int countdownStart;
  engine::Vec2 boardFrom, boardTo;
  engine::Vec2 timeLabelAt;
  double resultDelay;         // from the tick that shows 0 to showResult
  double curtainAfterWinner;  // from showResult to bubblesIn
  double curtainAfterTie;
  float winBy;  // balloon scales at least this far apart win
  double secondWordGap;
  contest::WordMotion wordMotion;
  double balloonStart;  // scale = balloonStart + balloonPerTap * taps, in double
  double balloonPerTap;
  float childFrameSeconds;  // the blowing animation
  unsigned swayFrom;        // sway angle from + (random mod span) degrees
  unsigned swaySpan;
  double swayOut, swayBack, swayHome;
  unsigned beeIntervalFrom;  // bee timer: from + (random mod span) seconds
  unsigned beeIntervalSpan;
  unsigned beeDraws;  // a draw below beeLeftBelow sends the bee left
  unsigned beeLeftBelow;
  float beeMinScale;  // smaller balloons are not worth a bee (and end its timer)
  float beeStartY;
  double beeFlight;
  float beeBalloonHeight;  // the target is the balloon's y + scale * height * beeHeightShare
  float beeHeightShare;
  float beeFrameSeconds;
  float burstAbove;  // the burst stands this far above the balloon's foot
  engine::Vec2 openingCurtainFrom;
  double openingCurtainSeconds;
  engine::Vec2 roundCurtainFrom;
  double roundCurtainSeconds;
  engine::Vec2 curtainTo;
  double resetAfter;  // from bubblesIn to resetGame
};
extern const Timeline kTimeline;

}  // namespace big_small
