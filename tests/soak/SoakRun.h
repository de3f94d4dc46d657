// A monkey run in this process: events made by the monkey as it goes, or read from a run file,
// played on a fresh game; and the run file that writes a run down.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/soak/GameDriver.h"
#include "tests/soak/SoakEvent.h"

namespace soak {

struct RecordedEvent {
  Event event;
  std::string fingerprint;  // how the game stood after it; empty when not known
};

// A run written down: its seed, how it ended and every event played.
struct RunFile {
  uint64_t seed = 0;
  std::string build;  // the build that ran it (dev, asan, tsan, release)
  std::optional<Failure> failure;
  long failedAt = -1;  // index of the event during which it failed
  std::vector<RecordedEvent> events;
};

bool writeRunFile(const std::string& path, const RunFile& run);
std::optional<RunFile> readRunFile(const std::string& path);

struct RunResult {
  std::optional<Failure> failure;
  long failedAt = -1;
  long eventsPlayed = 0;
  double seconds = 0;
  DriverCounters counters;
  std::string routesToCome;
};

// Hears every event just before it is played (index, event) and just after (its fingerprint).
struct RunListener {
  std::function<void(long, const Event&)> before;
  std::function<void(long, const std::string&)> after;
};

// The monkey's run: `events` events from `seed`, ending at the first failure. Without `probes`
// it has no home or memory probes (a run for the JVM host, which cannot read engine memory).
RunResult generateAndPlay(uint64_t seed, long events, const RunListener& listener = {},
                          bool probes = true);

// A recorded run played again. With `checkFingerprints`, an event after which the game stands
// otherwise than recorded ends the run as the failure "replay-diverged".
RunResult playRecorded(uint64_t seed, const std::vector<RecordedEvent>& events,
                       bool checkFingerprints, const RunListener& listener = {});

// The name of the build this program is (dev, asan, tsan or release), as run files record it.
const char* buildName();

}  // namespace soak
