/*
 * Replays a recorded session, cuts a crashing one down to few inputs, and writes the closing line
 * of an edited recording again. A replay loads and parses the file, refuses it if its beginning is
 * lost, then plays it in a child process so that a crash ends the child and leaves the command to
 * report it. The child passes its counts back through a Reporter, and the parent reads them from a
 * WorkerOutcome. If the child crashed and minimising is on, groups of inputs are dropped in
 * batches of further children, and the smaller recording is written beside the original.
 */
#include "tests/soak/RecordingReplay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/data/Files.h"
#include "tests/soak/Minimise.h"

namespace soak {
namespace {

using engine::recording::Recording;

// Separates the death of the child from failures the player reports itself, such as
// "replay-diverged", which leave the process alive.
bool isCrash(const WorkerOutcome& outcome) {
  return outcome.failure &&
         (outcome.failure->kind == "crash" || outcome.failure->kind == "sanitizer");
}

std::string describe(const RecordingSummary& s) {
  char text[256];
  std::snprintf(text, sizeof text, "%ld frames (%.1f s of play)%s, %ld inputs, %ld outside answers",
                s.frames, s.seconds,
                s.firstFrame > 0 ? " from a restart point" : " from the launch", s.inputs,
                s.answers);
  std::string out = text;
  if (s.firstFrame > 0) out += " (frame " + std::to_string(s.firstFrame) + ")";
  // The crash text has no bound on its length, so it is appended to the string here and kept out
  // of the fixed buffer above.
  if (s.crashedAfter) {
    out += ", ending in a crash after frame " + std::to_string(*s.crashedAfter) + " (" +
           s.crashedWith + ")";
  }
  return out;
}

std::string minimisedPath(const std::string& path) {
  std::string base = path;
  // Only a name longer than the ending loses it: "a.run" gives "a.min.run", ".run" alone gives
  // ".run.min.run", and "a.txt" gives "a.txt.min.run".
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".run") == 0)
    base.resize(base.size() - 4);
  return base + ".min.run";
}

}  // namespace

std::optional<Recording> loadRecording(const std::string& path, std::string& error) {
  std::optional<std::string> text = engine::readWholeFile(path);
  if (!text) {
    error = "it cannot be read";
    return std::nullopt;
  }
  return engine::recording::parseRecording(*text, error);
}

// Runs a single worker whose body holds `recording` by reference, so the caller's recording must
// outlive the call. One body means one outcome, which is what front() returns.
WorkerOutcome playInChild(const Recording& recording, bool checkFingerprints, bool quiet) {
  std::vector<std::function<void(Reporter&)>> bodies;
  bodies.push_back([&recording, checkFingerprints](Reporter& reporter) {
    PlayOptions options;
    options.checkFingerprints = checkFingerprints;
    // Each frame is reported as it ends, so the parent has a frame count even when the child dies
    // before it can send its summary.
    const PlayOutcome outcome =
        playRecording(recording, options, [&reporter](long frames) { reporter.frame(frames); });
    if (outcome.failure) reporter.failure(outcome.frames, *outcome.failure);
    RunResult summary;
    summary.eventsPlayed = outcome.inputs;
    summary.counters.frames = outcome.frames;
    // The fingerprint count travels in the reactionsChecked counter; replayRecordingFile() reads
    // it back from there for its closing line.
    summary.counters.reactionsChecked = outcome.fingerprintsChecked;
    summary.seconds = outcome.seconds;
    reporter.summary(summary);
  });
  WorkerOptions options;
  options.quiet = quiet;
  options.keepEvents = false;
  return runWorkers(bodies, options).front();
}

// The minimiser works on indices of groups, not on inputs, so a finger's down, moves and up stay
// together. The last set it settles on is played once more to learn the frame it crashes after.
Recording minimiseCrash(const Recording& recording, int jobs, long* runsTried) {
  const std::vector<std::vector<size_t>> groups = inputGroups(recording);
  std::vector<size_t> all(groups.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  long tried = 0;
  // Answers a whole batch at once, one flag for each candidate in the order given, which lets up
  // to `jobs` children run side by side.
  const BatchTest stillCrashes = [&](const std::vector<std::vector<size_t>>& candidates) {
    std::vector<Recording> lists;
    for (const auto& candidate : candidates) lists.push_back(withInputs(recording, candidate, {}));
    std::vector<std::function<void(Reporter&)>> bodies;
    // The bodies keep references to elements of `lists`, so the vector has to be filled completely
    // first; growing it afterwards could move the recordings away from under them.
    for (const Recording& list : lists) {
      bodies.push_back([&list](Reporter& reporter) {
        PlayOptions options;
        // With inputs taken out the game goes another way than the recording did, so only a crash
        // counts here and fingerprints are left alone.
        options.checkFingerprints = false;
        const PlayOutcome outcome =
            playRecording(list, options, [&reporter](long frames) { reporter.frame(frames); });
        RunResult summary;
        summary.counters.frames = outcome.frames;
        reporter.summary(summary);
      });
    }
    WorkerOptions options;
    options.jobs = jobs;
    options.quiet = true;
    options.keepEvents = false;
    tried += static_cast<long>(bodies.size());
    std::vector<bool> crashes;
    for (const WorkerOutcome& outcome : runWorkers(bodies, options))
      crashes.push_back(isCrash(outcome));
    return crashes;
  };
  const std::vector<size_t> fewest = minimise(all, stillCrashes);
  // With fewer inputs the crash may come at another frame than in the full recording, so its frame
  // is taken from this run.
  const WorkerOutcome last = playInChild(withInputs(recording, fewest, {}), false, true);
  // The extra one is the closing run above: batches of 2 and 4 candidates are reported as 7 runs.
  if (runsTried) *runsTried = tried + 1;
  // If the closing run did not crash, no crash frame is passed on, since there is none to write.
  return withInputs(recording, fewest,
                    isCrash(last) ? std::optional<long>(last.frames) : std::nullopt);
}

int replayRecordingFile(const std::string& path, const RecordingReplayOptions& options) {
  std::string error;
  const std::optional<Recording> recording = loadRecording(path, error);
  if (!recording) {
    std::fprintf(stderr, "replay: %s is refused: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  const RecordingSummary summary = summarise(*recording);
  std::printf("replay: %s: a recording of %s, by the %s build\n", path.c_str(),
              describe(summary).c_str(), recording->header.build.c_str());
  for (const auto& skipped : recording->header.skippedFiles) {
    std::printf("replay: note: %s (%zu bytes) was in the writable folder but not kept\n",
                skipped.path.c_str(), skipped.size);
  }
  // Checked after the summary is printed, so that the user still learns what a refused recording
  // holds.
  if (summary.cut) {
    std::fprintf(stderr,
                 "replay: %s is refused: the game ran longer than its ring holds without coming "
                 "back to its first screen, so its beginning is lost and it cannot be replayed\n",
                 path.c_str());
    return 2;
  }
  // A redirected stdout holds text back; without this the lines above could be lost if a play in
  // this process crashed.
  std::fflush(stdout);

  // The window is drawn by this process, not a child: a crash here ends the command itself, and
  // nothing is minimised.
  if (options.window) {
    PlayOptions play;
    play.window = true;
    const PlayOutcome outcome = playRecording(*recording, play);
    if (outcome.failure) {
      std::printf("replay: %s: %s\n", outcome.failure->kind.c_str(),
                  outcome.failure->message.c_str());
      return 1;
    }
    std::printf("replay: %ld frames shown, %ld fingerprints equal\n", outcome.frames,
                outcome.fingerprintsChecked);
    return 0;
  }

  const WorkerOutcome played = playInChild(*recording, true, options.quiet);
  if (!played.failure) {
    std::printf("replay: %ld frames played in %.1f s, every one of %ld fingerprints equal\n",
                played.summary.counters.frames, played.summary.seconds,
                played.summary.counters.reactionsChecked);
    // Equal fingerprints are not enough when the recording ended in a crash: a replay that runs to
    // its end has not reproduced it.
    if (summary.crashedAfter) {
      std::printf(
          "replay: but the recording crashed after frame %ld and the replay did not: the "
          "crash hangs on something a recording does not hold (see README)\n",
          *summary.crashedAfter);
      return 1;
    }
    return 0;
  }
  std::printf("replay: %s after frame %ld: %s\n", played.failure->kind.c_str(), played.failedAt,
              played.failure->message.c_str());
  // Minimising asks only whether a candidate crashes, so a replay that merely diverged stops here.
  if (!isCrash(played)) return 1;
  // Both sides count frames run before the death, so 812 against 812 is the same crash point. A
  // recording without a crash of its own prints neither line.
  if (summary.crashedAfter && *summary.crashedAfter == played.frames) {
    std::printf("replay: crashed after frame %ld, as the recording did\n", played.frames);
  } else if (summary.crashedAfter) {
    std::printf("replay: the recording crashed after frame %ld, the replay after frame %ld\n",
                *summary.crashedAfter, played.frames);
  }
  if (!options.minimise) return 1;

  long tried = 0;
  std::printf("replay: minimising: %zu groups of inputs\n", inputGroups(*recording).size());
  std::fflush(stdout);
  const Recording fewest = minimiseCrash(*recording, options.jobs, &tried);
  const std::string out = minimisedPath(path);
  std::ofstream(out, std::ios::binary) << engine::recording::recordingText(fewest);
  const RecordingSummary cut = summarise(fewest);
  std::printf("replay: %ld inputs of %ld still crash it (%ld runs tried); written to %s\n",
              cut.inputs, summary.inputs, tried, out.c_str());
  return 1;
}

int sealRecordingFile(const std::string& path) {
  std::optional<std::string> text = engine::readWholeFile(path);
  if (!text || !engine::recording::looksLikeRecording(*text)) {
    std::fprintf(stderr, "seal: %s is no recording\n", path.c_str());
    return 2;
  }
  // Sealed and parsed in memory first; the file on disk is replaced only once the new text reads
  // as a recording, so an edit that broke it leaves the file as it was.
  const std::string sealedText = engine::recording::sealed(*text);
  std::string error;
  if (!engine::recording::parseRecording(sealedText, error)) {
    std::fprintf(stderr, "seal: %s does not read as a recording: %s\n", path.c_str(),
                 error.c_str());
    return 2;
  }
  if (!engine::Files::instance().writeFileAtomic(path, sealedText)) return 2;
  std::printf("seal: %s sealed as it stands now\n", path.c_str());
  return 0;
}

}  // namespace soak
