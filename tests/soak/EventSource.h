// The monkey: a seeded stream of the events a small child makes, aimed at what is on the screen.
// The same seed and the same game give the same stream; the stream is written down as it goes,
// so a replay never needs the seed, only the events.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"
#include "tests/soak/SoakEvent.h"

namespace soak {

// A small, fast generator with a fixed algorithm (splitmix64): the same numbers on every
// compiler and library, which the standard distributions do not promise.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double unit();                   // [0, 1)
  int between(int low, int high);  // inclusive
  bool chance(double probability);

 private:
  uint64_t state_;
};

// Something on the screen a finger may aim at, with how much it draws the child.
struct Target {
  engine::Rect box;  // in design units, inside the stage
  double weight = 0;
};

// What the monkey sees before each event.
struct GameView {
  std::vector<Target> targets;
  bool videoPending = false;  // the host plays a video: the game is covered
  bool dialogOpen = false;    // the host shows its close-app dialog
};

class EventSource {
 public:
  // A run of `events` events. Probes sit at fixed places: a baseline after the warm-up, a
  // comparison at regular distances and as the very last event, home probes in between. Without
  // `probes` the run is made of what a child and the host do and nothing else.
  EventSource(uint64_t seed, long events, bool probes = true);

  Event next(long index, const GameView& view);

  long baselineIndex() const { return baselineAt_; }

 private:
  Event touchOrKey(const GameView& view);
  engine::Vec2 pointOn(const GameView& view);
  engine::Vec2 nearby(engine::Vec2 from);
  int pause();

  Random random_;
  long total_;
  bool probes_;
  long baselineAt_;
  long compareEvery_;
  long nextHome_;
  long spellLeft_ = 0;
  bool childSpeed_ = true;
  bool videoPlayed_ = false;  // the pending video has had its playing time
};

}  // namespace soak
