// One event of a monkey run and its text form, one line per event, so that a run can be written
// down, read back and played again exactly.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Types.h"

namespace soak {

enum class EventKind {
  Tap,           // press and release at a
  Drag,          // press at a, `steps` moves to b, release (or a cancel by the system)
  TwoFingers,    // finger 0 from a to b and finger 1 from c to d, together
  LongPress,     // press at a, hold `hold` frames, release
  Back,          // the device back key
  Background,    // the app goes to the background for `hold` frames, then comes back
  VideoEnd,      // the host reports the end of the video it was asked to play
  DialogCancel,  // the child answers "stay" in the host's close-app dialog
  Wait,          // nothing but time
  Home,          // probe: back keys until the main menu runs (a few at most)
  Baseline,      // probe: home, settle, and remember what memory holds
  Compare,       // probe: home, settle, and compare memory with the baseline
};

struct Event {
  EventKind kind = EventKind::Wait;
  engine::Vec2 a, b;  // first finger: where it goes down, where it lifts
  engine::Vec2 c, d;  // second finger (two fingers only)
  int steps = 0;      // moves between down and up
  int hold = 0;       // frames: between moves, held down, or spent in the background
  int variant = 0;  // drag: 1 when the system cancels it; two fingers: 1 when finger 1 lifts first
  int after = 0;    // frames that pass once the event is over

  bool isTouch() const {
    return kind == EventKind::Tap || kind == EventKind::Drag || kind == EventKind::TwoFingers ||
           kind == EventKind::LongPress;
  }
  bool isProbe() const {
    return kind == EventKind::Home || kind == EventKind::Baseline || kind == EventKind::Compare;
  }
};

// "tap 612.25 361 w=3", "drag 10 20 300 40 steps=6 hold=1 cancel=0 w=0", ...
std::string toLine(const Event& event);
// The event of a line written by toLine (anything after '#' is ignored); nothing for a line that
// is not one.
std::optional<Event> fromLine(const std::string& line);

const char* kindName(EventKind kind);

}  // namespace soak
