// The moments of the tour: each brings one screen, on a fresh stage, to a moment a person should
// look at. `play` answers false when the screen never got there.
#pragma once

#include <cstddef>

#include "tests/support/StageHarness.h"

namespace engine {
class Scene;
}

namespace tour {

using Stage = testing_support::StageHarness;

struct Moment {
  const char* name;  // its picture's file name, without ".png"
  engine::Scene* (*build)();
  bool (*play)(Stage& stage);  // null: nothing to do but wait
  double seconds;              // then the screen runs this long before its picture is taken
};

extern const Moment kMoments[];
extern const size_t kMomentCount;

}  // namespace tour
