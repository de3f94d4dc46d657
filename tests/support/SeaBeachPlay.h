// What a child does on the sea-and-beach screen, for the suites, the tour and the benchmark that
// play it: each thing, in the catalogue's order, is waited for until it rests on its plate, then
// dragged onto its outline and let go there.
#pragma once

#include "tests/support/StageHarness.h"

namespace engine {
class Node;
}

namespace testing_support {

// Steps frames (10 s at most) until the `index`-th thing of the catalogue rests whole on its
// plate; answers it, or null when it never came.
engine::Node* waitForThingOnItsPlate(StageHarness& stage, int index);

// Presses the `index`-th thing where it rests and moves it onto its outline, still held.
// Answers false when the thing never came or has no outline.
bool holdThingOverItsOutline(StageHarness& stage, int index);

// Drags the first `count` things onto their outlines and lets them go there. Answers 0, or the
// tag of the first thing that never came to rest on its plate or found no outline.
int sortThings(StageHarness& stage, int count);

}  // namespace testing_support
