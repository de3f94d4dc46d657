// The monkey soak's command line.
//
//   opposites_soak run [--seed N] [--events N] [--jobs N] [--out DIR] [--record FILE]
//                      [--no-probes]
//       N events in all, split over --jobs children with the seeds N, N+1, ...; every failing
//       run is written to DIR as seed-<seed>.run. --record writes the run of the first child
//       whether it fails or not; --no-probes leaves out the home and memory probes (a run for
//       the JVM host to play).
//   opposites_soak replay FILE [--jobs N] [--no-minimise] [--window]
//       plays a run file again, checking frame for frame that the game goes as recorded, then
//       cuts the events down to the shortest list that still fails the same way and writes it
//       beside FILE as <name>.min.run. FILE may also be a recording of a real session or a crash
//       file (the game's --record, crash-<time>.run): it is checked whole first, played with its
//       recorded answers and seeds, and one that crashed is cut down to the fewest inputs that
//       still crash it. --window shows a recording in a window at its recorded pace.
//   opposites_soak seal FILE
//       writes the closing line of a recording edited by hand afresh, so that it plays.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Files.h"
#include "engine/director/RecordingFormat.h"
#include "tests/soak/Minimise.h"
#include "tests/soak/RecordingReplay.h"
#include "tests/soak/SoakRun.h"
#include "tests/soak/Workers.h"

namespace {

using namespace soak;

// What parse() makes of the command line; a flag that is not given leaves the default written
// here. Not every command reads every field: `events`, `out`, `record`, `probes` and `hangSeconds`
// matter to run(), `file`, `minimise` and `window` to replay().
struct Options {
  std::string command;
  std::string file;
  uint64_t seed = 1;
  long events = 10000;
  int jobs = 1;
  std::string out = "build/soak";
  std::string record;
  // Seconds a child may stay silent before runWorkers kills it as hung. run() passes it on; the
  // children of playInChildren keep the default of WorkerOptions.
  double hangSeconds = 120;
  bool minimise = true;
  bool probes = true;
  bool window = false;
};

// The exit status 2 tells a command that could not be carried out from 1, a run that failed.
// replay() answers 2 as well for a file it cannot read as a run.
int usage() {
  std::fprintf(stderr,
               "usage: opposites_soak run [--seed N] [--events N] [--jobs N] [--out DIR] "
               "[--record FILE] [--no-probes]\n"
               "       opposites_soak replay FILE [--jobs N] [--no-minimise] [--window]\n"
               "       opposites_soak seal FILE\n");
  return 2;
}

// Fills `o` from left to right, so a flag given twice keeps its last value. On false the fields
// may be half filled, and main() prints the usage instead of using them.
bool parse(int argc, char** argv, Options& o) {
  if (argc < 2) return false;
  o.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on to the flag's value, so that the loop does not take that value for an argument
    // of its own. Null when the flag is the last word.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    // The switches without a value have to be tested first: the fourth condition takes the next
    // word for any other argument that begins with `--`. Thanks to that, `v` is set in each branch
    // below that reads it. An unknown flag has its value taken too and then ends in the last
    // branch.
    if (arg == "--no-minimise") {
      o.minimise = false;
    } else if (arg == "--no-probes") {
      o.probes = false;
    } else if (arg == "--window") {
      o.window = true;
    } else if (arg.rfind("--", 0) == 0 && !(v = value())) {
      return false;
    } else if (arg == "--seed") {
      o.seed = std::strtoull(v, nullptr, 10);
    } else if (arg == "--events") {
      o.events = std::strtol(v, nullptr, 10);
    } else if (arg == "--jobs") {
      // Text that is not a number counts as 0 and becomes 1, so run() can divide by the number of
      // jobs.
      o.jobs = std::max(1, std::atoi(v));
    } else if (arg == "--out") {
      o.out = v;
    } else if (arg == "--record") {
      o.record = v;
    } else if (arg == "--hang-seconds") {
      o.hangSeconds = std::atof(v);
    } else if (o.file.empty() && arg.rfind("--", 0) != 0) {
      // The first bare word is the file; a second one falls through to the refusal below.
      o.file = arg;
    } else {
      return false;
    }
  }
  // A run makes its own events and needs no file; the other two commands have nothing to work on
  // without one.
  return o.command == "run" || ((o.command == "replay" || o.command == "seal") && !o.file.empty());
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Turns what the parent heard from a child into a run file. The build recorded is that of this
// program, which is also the one that forked the child.
RunFile runFileOf(uint64_t seed, const WorkerOutcome& outcome) {
  RunFile file;
  file.seed = seed;
  file.build = buildName();
  file.failure = outcome.failure;
  file.failedAt = outcome.failedAt;
  file.events = outcome.events;
  // Keeps the failing event and drops what follows: with failedAt 4 and 9 events, indices 0 to 4
  // stay, 5 events in all. A passed run, or a failure before the first event (failedAt -1), keeps
  // the list whole.
  if (outcome.failure && outcome.failedAt >= 0 &&
      static_cast<size_t>(outcome.failedAt) + 1 < file.events.size()) {
    file.events.resize(static_cast<size_t>(outcome.failedAt) + 1);
  }
  return file;
}

void printCounters(const char* label, const RunResult& r) {
  const DriverCounters& c = r.counters;
  // The time of play counts 60 frames to the second, so 3600 frames print as 60 s. It is game
  // time, unrelated to how long the run took.
  std::printf(
      "%s%ld events, %ld frames (%.0f s of play), %ld screens shown, %ld videos, %ld close "
      "dialogs, %ld back keys, %ld button taps answered, %ld loading screens with no "
      "screen yet\n",
      label, r.eventsPlayed, c.frames, c.frames / 60.0, c.screenChanges, c.videos, c.dialogs,
      c.backKeys, c.reactionsChecked, c.standIns);
}

// A child's listener: every event before it is played, every fingerprint after, to the parent.
RunListener reportingTo(Reporter& reporter) {
  RunListener listener;
  // Sent before the event is played, so that the event which kills the child is already the last
  // one the parent holds. Both functions keep a reference to the reporter, which therefore has to
  // outlive the listener.
  listener.before = [&reporter](long index, const Event& e) { reporter.event(index, e); };
  listener.after = [&reporter](long index, const std::string& f) {
    reporter.fingerprint(index, f);
  };
  return listener;
}

// ---- run ----

int run(const Options& o) {
  std::filesystem::create_directories(o.out);
  std::vector<std::function<void(Reporter&)>> bodies;
  std::vector<uint64_t> seeds;
  for (int job = 0; job < o.jobs; ++job) {
    // The first runs take one event more until the remainder is used up: 10 events over 4 jobs
    // give 3, 3, 2 and 2, which add up to 10 again.
    const long share = o.events / o.jobs + (job < o.events % o.jobs ? 1 : 0);
    const uint64_t seed = o.seed + static_cast<uint64_t>(job);
    seeds.push_back(seed);
    // Seed and share are captured by value, because the body is called from runWorkers, long after
    // this turn of the loop has ended.
    bodies.push_back([seed, share, probes = o.probes](Reporter& reporter) {
      const RunListener listener = reportingTo(reporter);
      const RunResult result = generateAndPlay(seed, share, listener, probes);
      if (result.failure) reporter.failure(result.failedAt, *result.failure);
      // Sent after a failure as well as after a pass. A child that ends with neither a failure nor
      // a summary is put down as a crash by runWorkers.
      reporter.summary(result);
    });
  }
  std::printf("soak: %ld events over %d run(s) from seed %llu, %s build\n", o.events, o.jobs,
              static_cast<unsigned long long>(o.seed), buildName());
  std::fflush(stdout);

  const auto start = std::chrono::steady_clock::now();
  WorkerOptions workerOptions;
  workerOptions.jobs = o.jobs;
  workerOptions.hangSeconds = o.hangSeconds;
  const std::vector<WorkerOutcome> outcomes = runWorkers(bodies, workerOptions);
  const double wall = seconds(start);

  long played = 0;
  int failures = 0;
  RunResult total;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const WorkerOutcome& outcome = outcomes[i];
    // A child that did not finish sent no summary, so its count is the number of events it began.
    const long events =
        outcome.finished ? outcome.summary.eventsPlayed : static_cast<long>(outcome.events.size());
    played += events;
    if (outcome.finished) {
      const DriverCounters& c = outcome.summary.counters;
      DriverCounters& t = total.counters;
      t.frames += c.frames;
      t.screenChanges += c.screenChanges;
      t.videos += c.videos;
      t.dialogs += c.dialogs;
      t.backKeys += c.backKeys;
      t.reactionsChecked += c.reactionsChecked;
      t.standIns += c.standIns;
      // Replaced, not added up: the text printed at the end is that of the last finished run.
      total.routesToCome = outcome.summary.routesToCome;
    }
    std::printf("  seed %llu: %ld events", static_cast<unsigned long long>(seeds[i]), events);
    if (outcome.finished && outcome.summary.seconds > 0) {
      std::printf(" in %.1f s (%.0f events/s)", outcome.summary.seconds,
                  events / outcome.summary.seconds);
    }
    if (outcome.failure) {
      ++failures;
      const std::string path = o.out + "/seed-" + std::to_string(seeds[i]) + ".run";
      writeRunFile(path, runFileOf(seeds[i], outcome));
      std::printf(": FAILED, %s at event %ld: %s\n    written to %s; make replay FILE=%s\n",
                  outcome.failure->kind.c_str(), outcome.failedAt, outcome.failure->message.c_str(),
                  path.c_str(), path.c_str());
    } else {
      std::printf(": passed\n");
    }
  }
  // outcomes[0] belongs to the first seed whichever child ended first, since runWorkers files each
  // outcome under the index of its body.
  if (!o.record.empty() && !outcomes.empty()) {
    writeRunFile(o.record, runFileOf(seeds[0], outcomes[0]));
    std::printf("  recorded the run of seed %llu in %s\n",
                static_cast<unsigned long long>(seeds[0]), o.record.c_str());
  }
  // Includes the events of children that crashed or hung, while the counters added up above come
  // from finished runs alone.
  total.eventsPlayed = played;
  printCounters("soak: ", total);
  if (!total.routesToCome.empty()) {
    std::printf("soak: targets with no screen yet: %s\n", total.routesToCome.c_str());
  }
  std::printf("soak: %ld events in %.1f s of wall time: %.0f events/s; %d failing run(s)\n", played,
              wall, wall > 0 ? played / wall : 0.0, failures);
  return failures == 0 ? 0 : 1;
}

// ---- replay ----

std::vector<WorkerOutcome> playInChildren(uint64_t seed,
                                          const std::vector<std::vector<RecordedEvent>>& lists,
                                          bool checkFingerprints, int jobs, bool quiet) {
  // Plays each list in a child of its own, with the same seed, and returns the outcomes in the
  // order of the lists.
  std::vector<std::function<void(Reporter&)>> bodies;
  for (const auto& list : lists) {
    // The list is captured by reference, so `lists` has to stay alive until runWorkers returns; it
    // does so only after its last child has ended.
    bodies.push_back([seed, &list, checkFingerprints](Reporter& reporter) {
      const RunListener listener = reportingTo(reporter);
      const RunResult result = playRecorded(seed, list, checkFingerprints, listener);
      if (result.failure) reporter.failure(result.failedAt, *result.failure);
      reporter.summary(result);
    });
  }
  WorkerOptions options;
  options.jobs = jobs;
  options.quiet = quiet;
  return runWorkers(bodies, options);
}

// Plays the file once exactly as recorded, then looks for a shorter list that fails the same way,
// and plays that one again to write it down. Returns 0 when a run file passes, 1 when it still
// fails, whether or not it was cut down, and 2 when it cannot be read; a recording brings its own
// result.
int replay(const Options& o) {
  const std::optional<std::string> text = engine::readWholeFile(o.file);
  // Recordings and run files share this command, and the content decides which of the two it is,
  // not the name. A file that could not be read goes on to readRunFile.
  if (text && engine::recording::looksLikeRecording(*text)) {
    RecordingReplayOptions options;
    options.jobs = o.jobs;
    options.minimise = o.minimise;
    options.window = o.window;
    return replayRecordingFile(o.file, options);
  }
  const std::optional<RunFile> file = readRunFile(o.file);
  if (!file) {
    std::fprintf(stderr, "replay: %s is not a run file\n", o.file.c_str());
    return 2;
  }
  std::printf("replay: %s: seed %llu, %zu events, recorded by the %s build%s%s\n", o.file.c_str(),
              static_cast<unsigned long long>(file->seed), file->events.size(), file->build.c_str(),
              file->failure ? ", failing with " : "",
              file->failure ? file->failure->kind.c_str() : "");
  // Only a note: the run is played all the same, though another build may fail differently or not
  // at all.
  if (!file->build.empty() && file->build != buildName()) {
    std::printf("replay: note: this is the %s build (SOAK_PRESET=%s plays it as recorded)\n",
                buildName(), file->build.c_str());
  }
  std::fflush(stdout);

  // One list gives one outcome, hence front(). Fingerprints are checked and the child's output is
  // shown, unlike in the plays made while minimising.
  const WorkerOutcome exact = playInChildren(file->seed, {file->events}, true, 1, false).front();
  if (!exact.failure) {
    printCounters("replay: passes now: ", exact.summary);
    return 0;
  }
  const Failure failure = *exact.failure;
  std::printf("replay: %s at event %ld: %s\n", failure.kind.c_str(), exact.failedAt,
              failure.message.c_str());
  // The game went another way than the file records, so there is no failure of the game itself to
  // cut down.
  if (failure.kind == "replay-diverged") return 1;
  // Kind and event index have to agree; the message may differ. A run file without a recorded
  // failure does not get this line.
  if (file->failure && file->failure->kind == failure.kind && file->failedAt == exact.failedAt) {
    std::printf("replay: reproduced exactly, every fingerprint matching up to it\n");
  }
  if (!o.minimise) return 1;

  // Events after the failing one play no part: cut there first, then let delta debugging cut.
  std::vector<RecordedEvent> prefix(file->events.begin(),
                                    file->events.begin() + std::max(0L, exact.failedAt + 1));
  // Candidates are lists of positions in `prefix`, not copies of events: {0, 3, 4} stands for its
  // first, fourth and fifth event. The events themselves stay untouched while minimise() tries one
  // list after another.
  std::vector<size_t> indices(prefix.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  long tried = 0;
  // Takes many candidates at once, so that up to o.jobs children play side by side. Answer number
  // i belongs to candidate number i, an order that playInChildren keeps.
  const BatchTest stillFails = [&](const std::vector<std::vector<size_t>>& candidates) {
    std::vector<std::vector<RecordedEvent>> lists;
    for (const auto& candidate : candidates) {
      std::vector<RecordedEvent> list;
      // The recorded fingerprints tell how the game stood after the full list. With events left
      // out it stands elsewhere, so they are dropped here and not checked.
      for (size_t index : candidate) list.push_back(RecordedEvent{prefix[index].event, ""});
      lists.push_back(std::move(list));
    }
    tried += static_cast<long>(lists.size());
    std::printf("replay: minimising: %zu candidates of about %zu events\n", lists.size(),
                candidates.empty() ? 0 : candidates.front().size());
    std::fflush(stdout);
    std::vector<bool> fails;
    for (const WorkerOutcome& outcome : playInChildren(file->seed, lists, false, o.jobs, true)) {
      // The kind has to be the same: if the full run ended as "stuck", a candidate that ends in
      // "crash" counts as not failing, or the search could wander off to another failure.
      fails.push_back(outcome.failure && outcome.failure->kind == failure.kind);
    }
    return fails;
  };
  const std::vector<size_t> minimal = minimise(indices, stillFails);

  std::vector<RecordedEvent> shortest;
  for (size_t index : minimal) shortest.push_back(RecordedEvent{prefix[index].event, ""});
  // Played once more to collect what the candidates' answers left out: new fingerprints, the new
  // index of the failure and its message. With them the shorter file can itself be checked event
  // by event.
  const WorkerOutcome recorded = playInChildren(file->seed, {shortest}, false, 1, true).front();
  RunFile out = runFileOf(file->seed, recorded);
  std::string base = o.file;
  // The length is tested first, since `size() - 4` would wrap round for a shorter name. "a.run"
  // becomes "a.min.run"; a name with another ending keeps it, as in "a.txt.min.run".
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".run") == 0)
    base.resize(base.size() - 4);
  const std::string path = base + ".min.run";
  writeRunFile(path, out);
  std::printf("replay: %zu events still fail with %s (%ld runs tried); written to %s:\n",
              out.events.size(), failure.kind.c_str(), tried, path.c_str());
  for (const RecordedEvent& e : out.events) std::printf("    %s\n", toLine(e.event).c_str());
  if (recorded.failure) std::printf("  -> %s\n", recorded.failure->message.c_str());
  // Cutting the run down worked, but the game still fails, and the exit status says so.
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return usage();
  if (options.command == "seal") return sealRecordingFile(options.file);
  // parse() lets three commands through, so what is neither `seal` nor `run` here is `replay`.
  return options.command == "run" ? run(options) : replay(options);
}
