/*
 * Turns a row's script text into a list of steps and makes the row's scene. Each piece between
 * semicolons is read as a verb and then its numbers, and the first piece that fails ends the parse
 * with the earlier steps kept.
 */
#include "bench/ScreenRows.h"

#include <cstdio>
#include <sstream>

#include "Classes/shell/TargetScenes.h"

namespace bench {

std::vector<Step> parseSteps(const std::string& script) {
  std::vector<Step> steps;
  std::stringstream all(script);
  std::string text;
  while (std::getline(all, text, ';')) {
    std::istringstream words(text);
    std::string verb;
    // A blank piece, as after a trailing semicolon, is skipped without an error.
    if (!(words >> verb)) continue;
    Step step;
    bool ok = false;
    if (verb == "advance") {
      step.kind = Step::Kind::Advance;
      ok = static_cast<bool>(words >> step.seconds);
    } else if (verb == "tap") {
      step.kind = Step::Kind::Tap;
      ok = static_cast<bool>(words >> step.x >> step.y);
      // A failed read may have put 0 in times, so 1 is set again: "tap 640 384" taps once.
      if (ok && !(words >> step.times)) step.times = 1;
    } else if (verb == "tapnode") {
      step.kind = Step::Kind::TapNode;
      ok = static_cast<bool>(words >> step.tag);
      if (ok && !(words >> step.times)) step.times = 1;
    } else if (verb == "drag") {
      step.kind = Step::Kind::Drag;
      ok = static_cast<bool>(words >> step.x >> step.y >> step.toX >> step.toY >> step.seconds);
    }
    if (!ok) {
      std::fprintf(stderr, "bench: cannot read the step \"%s\"\n", text.c_str());
      break;
    }
    steps.push_back(step);
  }
  return steps;
}

engine::Scene* buildScreen(const ScreenRow& row) {
  if (row.build) return row.build();
  return buildTargetScene(static_cast<TargetScenes>(row.target));
}

}  // namespace bench
