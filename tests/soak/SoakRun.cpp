/*
 * Plays events on a new game inside this process, and writes and reads the text file that holds
 * such a run. Events invented on the way and events taken from a list go through the same loop,
 * playEvents; the two callers differ in the functions they hand it, one giving the next event and
 * one judging the fingerprint after it. The loop ends at the first failure. In the file, header
 * lines come first and the `events` line closes them, since whatever follows it is read as an
 * event.
 */
#include "tests/soak/SoakRun.h"

#include <chrono>
#include <fstream>

#include "tests/soak/EventSource.h"
#include "tests/soak/Sanitizer.h"

namespace soak {
namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The sanitizers are asked about before NDEBUG, so a sanitizer build that also defines NDEBUG
// still goes by its sanitizer's name.
const char* buildName() {
#if defined(OPPOSITES_SOAK_ASAN)
  return "asan";
#elif defined(OPPOSITES_SOAK_TSAN)
  return "tsan";
#elif defined(NDEBUG)
  return "release";
#else
  return "dev";
#endif
}

// False when the file could not be opened or a write failed; the stream remembers the error up to
// the last line.
bool writeRunFile(const std::string& path, const RunFile& run) {
  std::ofstream out(path, std::ios::trunc);
  out << "# A monkey run of the game. Play it again, and cut it down to the shortest list of\n"
         "# events that still fails, with `make replay FILE="
      << path << "`.\n";
  out << "seed " << run.seed << "\n";
  out << "build " << run.build << "\n";
  if (run.failure) {
    out << "failure " << run.failure->kind << " at " << run.failedAt << ": " << run.failure->message
        << "\n";
  }
  out << "events " << run.events.size() << "\n";
  for (const RecordedEvent& recorded : run.events) {
    out << toLine(recorded.event);
    // fromLine ignores what follows '#', so the fingerprint can share the line of its event.
    if (!recorded.fingerprint.empty()) out << " # " << recorded.fingerprint;
    out << "\n";
  }
  return static_cast<bool>(out);
}

// Gives nothing for a file that does not open, an unknown header word, a malformed failure line or
// an event line that fromLine refuses: one bad line rejects the whole file.
std::optional<RunFile> readRunFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  RunFile run;
  std::string line;
  bool inEvents = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (inEvents) {
      std::optional<Event> event = fromLine(line);
      if (!event) return std::nullopt;
      const size_t hash = line.find('#');
      std::string fingerprint = hash == std::string::npos ? "" : line.substr(hash + 1);
      // From "tap 1 2 w=3 # abc" the part after '#' is " abc", and the leading space goes. A line
      // without '#' leaves the fingerprint empty, which means not known.
      fingerprint.erase(0, fingerprint.find_first_not_of(' '));
      run.events.push_back(RecordedEvent{*event, fingerprint});
      continue;
    }
    const std::string word = line.substr(0, line.find(' '));
    const std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
    if (word == "seed") {
      run.seed = std::stoull(rest);
    } else if (word == "build") {
      run.build = rest;
    } else if (word == "failure") {
      // "<kind> at <index>: <message>"
      const size_t at = rest.find(" at ");
      // The colon is looked for after " at ", and the first one counts, so the message may hold
      // more. In "stuck at 12: no way" `at` is 5 and `colon` is 11: the number is the 2 characters
      // from position 9, the message starts at 13.
      const size_t colon = rest.find(": ", at == std::string::npos ? 0 : at);
      if (at == std::string::npos || colon == std::string::npos) return std::nullopt;
      run.failure = Failure{rest.substr(0, at), rest.substr(colon + 2)};
      run.failedAt = std::stol(rest.substr(at + 4, colon - at - 4));
    } else if (word == "events") {
      inEvents = true;
    } else {
      return std::nullopt;
    }
  }
  // The `events` line must be there, but the number on it is not compared with the lines that
  // follow.
  return inEvents ? std::optional<RunFile>(std::move(run)) : std::nullopt;
}

namespace {

// Plays `count` events, each answered by `next`, on a new game, up to the first failure: the
// game's own, or what `judge` finds in the fingerprint after the event (when it asks for one).
template <typename Next, typename Judge>
RunResult playEvents(uint64_t seed, long count, const RunListener& listener,
                     bool judgesFingerprints, Next next, Judge judge) {
  const auto start = std::chrono::steady_clock::now();
  GameDriver game(seed);
  RunResult result;
  result.routesToCome = game.routesToCome();
  for (long index = 0; index < count; ++index) {
    const Event event = next(index, game);
    if (listener.before) listener.before(index, event);
    std::optional<Failure> failure = game.play(event);
    ++result.eventsPlayed;
    if (listener.after || judgesFingerprints) {
      const std::string fingerprint = game.fingerprint();
      if (listener.after) listener.after(index, fingerprint);
      // The game's own failure comes first; a fingerprint is judged only when the event went
      // through. The judge is also called when just the listener wanted the fingerprint.
      if (!failure) failure = judge(index, fingerprint);
    }
    if (failure) {
      result.failure = std::move(failure);
      result.failedAt = index;
      break;
    }
  }
  result.counters = game.counters();
  result.seconds = secondsSince(start);
  return result;
}

}  // namespace

RunResult generateAndPlay(uint64_t seed, long events, const RunListener& listener, bool probes) {
  // The monkey chooses each event from the view of the game as it stands, so its events cannot be
  // listed beforehand.
  EventSource monkey(seed, events, probes);
  return playEvents(
      seed, events, listener, false,
      [&monkey](long index, const GameDriver& game) { return monkey.next(index, game.view()); },
      [](long, const std::string&) { return std::optional<Failure>(); });
}

RunResult playRecorded(uint64_t seed, const std::vector<RecordedEvent>& events,
                       bool checkFingerprints, const RunListener& listener) {
  return playEvents(
      seed, static_cast<long>(events.size()), listener, checkFingerprints,
      [&events](long index, const GameDriver&) { return events[index].event; },
      [&](long index, const std::string& fingerprint) -> std::optional<Failure> {
        const std::string& recorded = events[index].fingerprint;
        // `checkFingerprints` is asked again here because a listener alone is enough to have the
        // judge called. An event without a recorded fingerprint passes unchecked.
        if (!checkFingerprints || recorded.empty() || fingerprint == recorded) return std::nullopt;
        return Failure{"replay-diverged", "after event " + std::to_string(index) +
                                              " the game is at " + fingerprint +
                                              ", the run recorded " + recorded};
      });
}

}  // namespace soak
