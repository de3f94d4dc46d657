// `opposites_soak replay` for recordings of real sessions (and crash files): the recording is
// checked, played in a child process frame for frame with every fingerprint compared, and one
// that crashed is cut down to the fewest inputs that still crash it (<name>.min.run).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/director/RecordingFormat.h"
#include "tests/soak/RecordingPlayer.h"
#include "tests/soak/Workers.h"

namespace soak {

struct RecordingReplayOptions {
  int jobs = 1;
  bool minimise = true;
  bool window = false;
  bool quiet = false;  // no progress lines (tests)
};

// Reads and checks a recording; nothing, with `error` saying why, for one cut off, edited or cut.
std::optional<engine::recording::Recording> loadRecording(const std::string& path,
                                                          std::string& error);

// Plays `recording` in a child, as `make replay` does: its outcome, with frames it ran.
WorkerOutcome playInChild(const engine::recording::Recording& recording, bool checkFingerprints,
                          bool quiet);

// The fewest input groups (inputGroups()) with which `recording` still crashes, played `jobs`
// children at a time; the recording made of them, its crash frame from its own replay.
engine::recording::Recording minimiseCrash(const engine::recording::Recording& recording, int jobs,
                                           long* runsTried = nullptr);

// The command: 0 when the replay went as recorded (a crash reproduced counts), 1 when it did
// not, 2 for a file that is refused.
int replayRecordingFile(const std::string& path, const RecordingReplayOptions& options);

// Writes the closing line of an edited recording afresh, so that it plays.
int sealRecordingFile(const std::string& path);

}  // namespace soak
