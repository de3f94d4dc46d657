// A recording of a real session played again on a fresh game on the stage harness: each input
// through the entry point it came by, each frame with its recorded time, the recorded HTTP and
// host answers in place of the network and the host, the recorded seed and clock in the seams.
// The game's fingerprint is compared after every frame that recorded one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/director/RecordingFormat.h"
#include "tests/soak/GameDriver.h"

namespace soak {

struct PlayOptions {
  bool checkFingerprints = true;
  bool window = false;  // draw in a window, at the pace the frames were recorded at
};

struct PlayOutcome {
  std::optional<Failure> failure;  // "replay-diverged", or what the recording cannot give
  long frames = 0;                 // frames played
  long fingerprintsChecked = 0;
  long inputs = 0;
  double seconds = 0;
};

// Hears each frame once it has run (the frames played so far).
using FrameListener = std::function<void(long frames)>;

PlayOutcome playRecording(const engine::recording::Recording& recording, const PlayOptions& options,
                          const FrameListener& onFrame = {});

// What a recording holds, for a person: its frames, how long they lasted, how it began and ended.
struct RecordingSummary {
  long frames = 0;
  double seconds = 0;
  long inputs = 0;
  long answers = 0;
  long firstFrame = 0;               // the checkpoint it starts at, or 0 from the launch
  std::optional<long> crashedAfter;  // frames run before the process died
  std::string crashedWith;
  bool cut = false;  // its beginning was lost: it cannot be replayed
};
RecordingSummary summarise(const engine::recording::Recording& recording);

// The recording with only the input entries whose group is in `keep` (see inputGroups), without
// fingerprints (they describe the full run); with `crashAfter`, ending in a crash after that many
// frames (its frame's time taken from the recording) instead of where the recording's crashed.
engine::recording::Recording withInputs(const engine::recording::Recording& recording,
                                        const std::vector<size_t>& keep,
                                        std::optional<long> crashAfter);
// The inputs in groups a minimiser keeps or drops whole: one finger from down to up, or one
// other input. Each group lists entry indices.
std::vector<std::vector<size_t>> inputGroups(const engine::recording::Recording& recording);

}  // namespace soak
