// The fat/thin contest's numbers: the dishes, the mice of the three sets, the doors, the closed
// sign and the round's timeline.
#pragma once

#include <cstddef>

#include "Classes/contest/ContestFrame.h"
#include "engine/core/Types.h"

namespace fat_thin {

constexpr int kCharacterSets = 3;
constexpr int kDishes = 6;

// Dishes 1 to 3 feed the left mouse, 4 to 6 the right one. Index = dish - 1; the tag is the
// dish number and the frame "s22dfeed<dish>.png".
extern const engine::Vec2 kDishAt[kDishes];
constexpr int kLastLeftDish = 3;

// Where the mice of a set sit, index set - 1.
struct MicePlaces {
  engine::Vec2 left, right;
};
extern const MicePlaces kMice[kCharacterSets];

// One side's bits; index 0 left, 1 right.
struct SideLayout {
  int mouseTag;
  const char* mouseSide;  // the side number in the mice's frame names ("s22ch%d.<side>...")
  engine::Vec2 biteTo;
  engine::Vec2 doorClosed, doorOpen;
  bool doorFlipX;
  engine::Vec2 wordFrom, wordTo;
  int fatWordTag;
  const char* fatWord;
  int thinWordTag;
  const char* thinWord;
};
extern const SideLayout kSides[2];

// The switch bar (index 0 at (59, 57), index 1 at (161, 57)) and the back button.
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
  engine::Vec2 boardMade, boardDown;
  engine::Vec2 timeLabelOnBoard;
  double boardDrop;
  float miceDrop;  // the mice sit this much lower while a round runs
  double miceMove;
  double musicAfter;  // from the build's first openDoor to firstInto
  double doorSeconds;
  float doorScaleX, doorScaleY;
  double biteFlight;
  float biteScale;
  unsigned biteTurns;  // the bite turns to (random mod biteTurns) degrees
  float eatFrameSeconds;
  double resultDelay;   // from the tick that shows 0 to gameOver
  double curtainDelay;  // from gameOver to closeDoor
  contest::WordMotion wordMotion;
  double thinWordWait;
  engine::Vec2 signFrom, signTo;
  double signWait;
  double signDrop;
  double signHold;
  double signFade;
};
extern const Timeline kTimeline;

}  // namespace fat_thin
