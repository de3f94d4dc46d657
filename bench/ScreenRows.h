// The per-screen rows of the benchmark: for each screen, how a new scene of it is made and how to
// bring it to its busiest moment. Adding a screen is one row in screen_rows_data.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
namespace testing_support {
class StageHarness;
}

namespace bench {

struct ScreenRow {
  const char* name;
  // The route table's target for it (a TargetScenes value), or 0 for a stand-in built by `build`.
  int target;
  engine::Scene* (*build)();  // null: through the route table
  // Where the child taps on the main menu to get there (0, 0: not reached from the menu).
  float menuX, menuY;
  // Covered by an opaque full-screen backdrop: its draw must beat raw SDL by a margin.
  bool fullBackdrop;
  // What the child does first when that takes knowledge of the screen (null: nothing). Only the
  // in-process rows run it; the tour in the JVM runs the steps below alone.
  void (*play)(testing_support::StageHarness& stage);
  // Then to the busiest moment, in design units and seconds, steps separated by ';':
  // "advance S", "tap X Y [TIMES]", "drag X0 Y0 X1 Y1 S", "tapnode TAG [TIMES]" (the centre of
  // the screen's child with that tag).
  const char* toBusiest;
  // A goal on the draw's own time, in ms (0: the goal is the ratio to raw SDL).
  double drawGoalMs = 0;
};

extern const ScreenRow kScreenRows[];
extern const size_t kScreenRowCount;

struct Step {
  enum class Kind { Advance, Tap, Drag, TapNode };
  Kind kind = Kind::Advance;
  float seconds = 0;
  float x = 0, y = 0, toX = 0, toY = 0;
  int tag = 0;
  int times = 1;
};

// The steps of a row's script; a malformed step ends the list (and is reported on stderr).
std::vector<Step> parseSteps(const std::string& script);

// A new scene of the row's screen, or null when the route table has no such screen yet.
engine::Scene* buildScreen(const ScreenRow& row);

}  // namespace bench
