// What the always-on recording costs: its bytes per minute of play, at a child's pace and with a
// finger that never rests, against the ring that must hold ten minutes of the busiest; and what
// recording adds to a frame of the game.
#include <cstdint>
#include <string>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/HostEvents.h"
#include "bench/Sections.h"
#include "bench/Timing.h"
#include "engine/director/Director.h"
#include "engine/director/Recorder.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

constexpr int kMinutes = 3;
constexpr long kFramesPerMinute = 60 * 60;

struct Pace {
  const char* name;
  long tapEvery;    // frames between taps (0: none)
  long dragEvery;   // frames between the starts of drags
  long dragFrames;  // frames a drag lasts, a move in each
  long backEvery;   // frames between back keys
};

// name                                  tap  drag  length  back
constexpr Pace kChild = {"a child's pace", 40, 300, 30, 1200};
constexpr Pace kBusiest = {"a finger moving every frame", 0, 60, 60, 0};

uint64_t next(uint64_t& state) {
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  return state >> 33;
}

// Bytes the recording held after kMinutes of play at this pace, and the seconds the play took;
// without `record`, the same play unrecorded.
double recordedBytes(const Pace& pace, bool record, double* seconds) {
  testing_support::StageHarness stage;
  if (record) engine::recording::beginSession(1280, 768);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  host_events::videoEnded();
  engine::Director& director = engine::Director::instance();
  uint64_t random = 7;
  float x = 640, y = 384;
  const double start = nowSeconds();
  for (long frame = 0; frame < kMinutes * kFramesPerMinute; ++frame) {
    if (pace.tapEvery && frame % pace.tapEvery == 0) {
      x = static_cast<float>(next(random) % 1280);
      y = static_cast<float>(next(random) % 768);
      director.touchBegan(0, x, y);
      director.touchEnded(0, x, y);
    }
    const long inDrag = frame % pace.dragEvery;
    if (inDrag == 0) director.touchBegan(1, x, y);
    if (inDrag > 0 && inDrag < pace.dragFrames) {
      x += static_cast<float>(next(random) % 9) - 4.0f;
      y += static_cast<float>(next(random) % 9) - 4.0f;
      director.touchMoved(1, x, y);
    }
    if (inDrag == pace.dragFrames - 1) director.touchEnded(1, x, y);
    if (pace.backEvery && frame % pace.backEvery == pace.backEvery / 2) director.keyBack();
    // A real clock's frames, never quite 1/60 s apart (to the microsecond, as the host gives them).
    director.mainLoop((16667 + static_cast<double>(next(random) % 900) - 450) / 1e6);
  }
  *seconds = nowSeconds() - start;
  const double held = static_cast<double>(engine::recording::ringUse().held);
  engine::recording::endSession();
  return held;
}

}  // namespace

void recordingSize(Table& table) {
  table.heading("the always-on recording (" + std::to_string(kMinutes) +
                " minutes of play on the stage harness)");
  double childSeconds = 0;
  double unrecordedSeconds = 0;
  double busySeconds = 0;
  recordedBytes(kChild, false, &unrecordedSeconds);
  const double child = recordedBytes(kChild, true, &childSeconds) / kMinutes / 1024;
  const double busy = recordedBytes(kBusiest, true, &busySeconds) / kMinutes / 1024;
  table.add({std::string("recording: a minute of play, ") + kChild.name, child, "KiB", "", NAN,
             Goal::valueAtMost(100), NAN, "a tap every 2/3 s, a drag every 5 s, a back key"});
  table.add({std::string("recording: a minute of play, ") + kBusiest.name, busy, "KiB", "", NAN,
             Goal::valueAtMost(150), NAN, "what a child cannot outdo"});
  engine::recording::SessionOptions options;
  table.add({"recording: ten minutes of the busiest play", 10 * busy, "KiB", "the ring",
             static_cast<double>(options.ringBytes) / 1024, Goal::ratioAtMost(1.0), NAN,
             "allocated at launch, resident only as far as play has filled it"});
  // Against the same play unrecorded: what recording adds to the frames.
  table.add({"recording: a minute of play at a child's pace, its frames",
             childSeconds / kMinutes * 1e3, "ms", "the same play unrecorded",
             unrecordedSeconds / kMinutes * 1e3, Goal::ratioAtMost(1.1), NAN,
             "headless, one run each (wall clock)"});
}

}  // namespace bench
