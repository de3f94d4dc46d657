// The sea-and-beach game's fixed data: the 36 things with their outlines, what each shows and says
// when placed, and what follows each correct drop.
#pragma once

#include <cstddef>

#include "engine/core/Types.h"

namespace seabeach {

enum Level { kShells, kCorals, kFish, kCrabs, kTrees, kPeople };
enum Side { kLeft, kRight };
enum Word { kBig, kSmall, kTall, kShort, kFat, kThin };

constexpr int kThingCount = 36;
// An object's outline carries the object's tag plus this.
constexpr int kOutlineTagOffset = 2;
// A placed object is re-tagged with its tag plus this.
constexpr int kPlacedTagOffset = 200;

// One thing (an object) and its outline. Pairs are consecutive rows with the same arrival count.
struct Thing {
  Level level;
  int arrivesAt;  // the placed count at which the pair comes in
  int tag;
  const char* objectFrame;
  Side starts;  // the side it waits on, off-screen, and the plate it slides onto
  const char* outlineFrame;
  engine::Vec2 outlineFrom;
  engine::Vec2 outlineTo;
};

// In order of creation, which is also the pick-up order (ascending tags).
extern const Thing kThings[kThingCount];

// What a correct drop of a thing shows and says.
struct Reward {
  int tag;
  Word word;
  const char* animationStem;  // placed-animation frames "<stem>1.png" .. "<stem><frames>.png"
  int frames;
  const char* wordSound;
  Side box;  // "s24boxleft.png" or "s24boxright.png"
  engine::Vec2 boxAt;
  engine::Vec2 wordAt;
};

extern const Reward kRewards[kThingCount];

// The word's picture frame.
const char* wordPicture(Word word);

// The layer's steps that the level order names.
enum Step {
  kNoStep,
  kLevelSea1,
  kLevelSea2,
  kLevelSea3,
  kLevelBeach1,
  kLevelBeach2,
  kLevelBeach3,
  kByeShelf,
  kByeCoral,
  kByeFish,
  kByeCrab,
  kByeTree,
  kComeSurf,
  kWin,
};

// One stage of a progression: wait, then run a step and, in the same moment, a second one.
struct Stage {
  double wait = 0;  // seconds after the stage before (or after the drop, for the first)
  Step step = kNoStep;
  Step then = kNoStep;
};

constexpr size_t kMaxStages = 3;

// What follows a correct drop that brings the placed count into [firstCount, lastCount].
struct Progression {
  int firstCount;
  int lastCount;
  Stage stages[kMaxStages];  // unused stages are {0, kNoStep, kNoStep}
};

extern const Progression kProgressions[];
extern const size_t kProgressionCount;

// The row for a placed count, or null when none follows it.
const Progression* progressionFor(int placedCount);
// The reward row of an object tag, or null.
const Reward* rewardByTag(int tag);

}  // namespace seabeach
