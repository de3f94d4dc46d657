/*
 * Turns one seed into a run of test events: each call to next() returns the probe due at that
 * index or else an ordinary event fitted to the view. An open dialog is answered first, then a
 * pending video; otherwise touchOrKey() picks a kind and pointOn() where it lands. One generator
 * feeds every choice, so adding or reordering a draw shifts all later ones. Indices must rise one
 * by one from 0, because the baseline and the comparisons match exact indices.
 */
#include "tests/soak/EventSource.h"

#include <algorithm>
#include <cmath>

namespace soak {
namespace {

constexpr float kStageWidth = 1280;
constexpr float kStageHeight = 768;
// Space that holds nothing draws this share of the taps, whatever the screen shows.
constexpr double kEmptySpaceShare = 0.15;

// Kinds of ordinary event and how often each comes, per hundred.
struct Share {
  EventKind kind;
  int weight;
};
// kind                    weight
constexpr Share kShares[] = {
    {EventKind::Tap, 46},      {EventKind::Drag, 16}, {EventKind::TwoFingers, 9},
    {EventKind::LongPress, 7}, {EventKind::Back, 5},  {EventKind::Background, 2},
    {EventKind::Wait, 4},
};

// Quarters are exact both in a float and in two decimals, so a written coordinate reads back
// unchanged: 10.13 becomes 10.25.
float onGrid(float value) {
  return std::round(value * 4) / 4;
}

engine::Vec2 clampToStage(engine::Vec2 p) {
  return engine::Vec2(onGrid(std::clamp(p.x, 0.0f, kStageWidth)),
                      onGrid(std::clamp(p.y, 0.0f, kStageHeight)));
}

}  // namespace

uint64_t Random::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::unit() {
  // The top 53 bits fit a double exactly, so the largest result stays just below 1.
  return static_cast<double>(next() >> 11) / 9007199254740992.0;  // 2^53
}

int Random::between(int low, int high) {
  // Needs low <= high: with high one below low the modulus would be zero.
  return low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1));
}

bool Random::chance(double probability) {
  return unit() < probability;
}

EventSource::EventSource(uint64_t seed, long events, bool probes)
    : random_(seed), total_(std::max(1L, events)), probes_(probes) {
  if (total_ >= 400) {
    // A run of 100000 takes its baseline at 5000 and compares every 20000 events; one of 1000
    // takes it at 250 and, with a spacing of 2000, compares only at its last event.
    baselineAt_ = std::clamp(total_ / 10, std::min(1000L, total_ / 4), 5000L);
    compareEvery_ = std::max(2000L, std::min(20000L, total_ / 5));
  } else {
    baselineAt_ = total_ / 2;
    compareEvery_ = total_;
  }
  nextHome_ = random_.between(150, 450);
}

Event EventSource::next(long index, const GameView& view) {
  Event probe;
  // Probes return before the spell and video state below is touched.
  if (!probes_) {
    // Nothing but what the child and the host do.
  } else if (index == total_ - 1 && index > baselineAt_) {
    probe.kind = EventKind::Compare;
    return probe;
  } else if (index == baselineAt_) {
    probe.kind = EventKind::Baseline;
    return probe;
  } else if (index > baselineAt_ && (index - baselineAt_) % compareEvery_ == 0) {
    probe.kind = EventKind::Compare;
    // Tested with >=, so a home probe that falls on a baseline or comparison comes one event later
    // instead of being lost.
    return probe;
  } else if (index >= nextHome_) {
    nextHome_ = index + random_.between(150, 450);
    probe.kind = EventKind::Home;
    return probe;
  }

  // Starts at 0, so the first ordinary event draws a pace; drawing 20 keeps it for this event and
  // 20 more.
  if (spellLeft_-- <= 0) {
    childSpeed_ = random_.chance(0.6);
    spellLeft_ = random_.between(20, 300);
  }

  Event e;
  if (view.dialogOpen) {
    e.kind = EventKind::DialogCancel;
    e.after = pause();
    return e;
  }
  if (view.videoPending) {
    if (random_.chance(0.1)) {
      e.kind = EventKind::Background;
      e.hold = random_.between(30, 300);
      e.after = pause();
    } else if (!videoPlayed_) {
      // The video plays: a few seconds pass before the host reports its end.
      videoPlayed_ = true;
      e.kind = EventKind::Wait;
      e.after = childSpeed_ ? random_.between(60, 600) : random_.between(1, 10);
    } else {
      videoPlayed_ = false;
      e.kind = EventKind::VideoEnd;
      e.after = pause();
    }
    return e;
  }
  // A home probe can end a video after its Wait; without this reset the next video would end with
  // no playing time.
  videoPlayed_ = false;
  return touchOrKey(view);
}

Event EventSource::touchOrKey(const GameView& view) {
  int total = 0;
  for (const Share& share : kShares) total += share.weight;
  int pick = random_.between(0, total - 1);
  EventKind kind = EventKind::Tap;
  // Walks the weights, which sum to 89: a pick of 50 passes Tap (46) with 4 left and lands on
  // Drag.
  for (const Share& share : kShares) {
    if (pick < share.weight) {
      kind = share.kind;
      break;
    }
    pick -= share.weight;
  }

  Event e;
  e.kind = kind;
  switch (kind) {
    case EventKind::Tap:
      e.a = pointOn(view);
      break;
    case EventKind::Drag:
      e.a = pointOn(view);
      e.b = random_.chance(0.6) ? nearby(e.a) : pointOn(view);
      e.steps = random_.between(2, 10);
      // Frames run before each move and before the release; at 0 the whole drag falls within one
      // frame.
      e.hold = childSpeed_ ? random_.between(1, 3) : 0;
      // Variant 1 makes the driver cancel the touch instead of releasing it.
      e.variant = random_.chance(0.03) ? 1 : 0;
      break;
    case EventKind::TwoFingers:
      e.a = pointOn(view);
      e.b = random_.chance(0.5) ? e.a : nearby(e.a);
      e.c = pointOn(view);
      e.d = random_.chance(0.5) ? e.c : nearby(e.c);
      e.steps = random_.between(1, 6);
      e.hold = childSpeed_ ? random_.between(0, 2) : 0;
      // Decides which finger lifts first: the second one on 1.
      e.variant = random_.between(0, 1);
      break;
    case EventKind::LongPress:
      e.a = pointOn(view);
      e.hold = childSpeed_ ? random_.between(30, 180) : random_.between(5, 30);
      break;
    case EventKind::Background:
      e.hold = childSpeed_ ? random_.between(30, 900) : random_.between(1, 10);
      break;
    default:
      break;
  }
  e.after = pause();
  return e;
}

engine::Vec2 EventSource::pointOn(const GameView& view) {
  double sum = 0;
  for (const Target& target : view.targets) sum += target.weight;
  // Weights summing to 85 give empty space 15 of 100. The floor of 1 keeps the draw valid with no
  // targets, when every tap falls anywhere on the stage.
  const double empty = std::max(1.0, sum * kEmptySpaceShare / (1 - kEmptySpaceShare));
  double pick = random_.unit() * (sum + empty);
  for (const Target& target : view.targets) {
    if (pick < target.weight) {
      const engine::Rect& box = target.box;
      return clampToStage(
          engine::Vec2(box.minX() + static_cast<float>(random_.unit()) * box.size.width,
                       box.minY() + static_cast<float>(random_.unit()) * box.size.height));
    }
    pick -= target.weight;
  }
  return clampToStage(engine::Vec2(static_cast<float>(random_.unit()) * kStageWidth,
                                   static_cast<float>(random_.unit()) * kStageHeight));
}

// Mostly sideways, as a swipe goes: far enough to turn a page, or just a wobble.
engine::Vec2 EventSource::nearby(engine::Vec2 from) {
  const float dx = static_cast<float>(random_.between(-400, 400));
  const float dy = static_cast<float>(random_.between(-60, 60));
  return clampToStage(engine::Vec2(from.x + dx, from.y + dy));
}

int EventSource::pause() {
  // Counted in frames: at 60 a second a child waits 0.1 to 1 s, or 1 to 4 s one time in ten.
  if (!childSpeed_) return random_.between(0, 1);
  return random_.chance(0.1) ? random_.between(60, 240) : random_.between(6, 60);
}

}  // namespace soak
