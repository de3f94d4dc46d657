/*
 * Runs each body in a forked child and listens to it through a pipe, so that a crash or a hang
 * ends that child and not the parent. The child's Reporter writes one line per report, a letter
 * followed by its text; the parent polls the pipes in one loop, joins the bytes into lines and
 * enters each into the outcome of its body. Once a pipe closes or stays silent too long, the
 * parent collects the child and derives the ending from what it heard and from the exit status.
 * Reporter and hear() share the line format, so a change to one needs the same change in the
 * other.
 */
#include "tests/soak/Workers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace soak {
namespace {

// A child from its fork until it is collected. `body` is its index in both the bodies and the
// outcomes.
struct Child {
  size_t body = 0;
  pid_t pid = -1;
  int fd = -1;
  std::string pending;  // bytes after the last full line
  // When bytes last came in, or the time of the fork before that. Whatever the child sends counts
  // as a sign of life.
  std::chrono::steady_clock::time_point lastHeard;
  bool hung = false;
};

std::string describeEnd(int status) {
  if (WIFSIGNALED(status)) {
    return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  }
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

// "key=value" words of a summary line.
RunResult parseSummary(const std::string& text) {
  RunResult result;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const size_t equals = word.find('=');
    // Words without '=' and keys not listed below are passed over without an error.
    if (equals == std::string::npos) continue;
    const std::string key = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    DriverCounters& c = result.counters;
    if (key == "events") result.eventsPlayed = std::stol(value);
    if (key == "seconds") result.seconds = std::stod(value);
    if (key == "frames") c.frames = std::stol(value);
    if (key == "screens") c.screenChanges = std::stol(value);
    if (key == "videos") c.videos = std::stol(value);
    if (key == "dialogs") c.dialogs = std::stol(value);
    if (key == "backs") c.backKeys = std::stol(value);
    if (key == "answers") c.reactionsChecked = std::stol(value);
    if (key == "standins") c.standIns = std::stol(value);
    if (key == "routes") result.routesToCome = value == "-" ? "" : value;
  }
  result.counters.events = result.eventsPlayed;
  // Undoes what Reporter::summary did to keep the routes one word: "a b" travels as "a,b", and an
  // empty text as "-".
  for (char& ch : result.routesToCome) {
    if (ch == ',') ch = ' ';
  }
  return result;
}

// Enters one line into the outcome. The text starts at position 2, after the letter and a space:
// "E 4 tap 1 2" gives "4 tap 1 2", and the event follows its first space. Without `keepEvents`,
// events and fingerprints are dropped while frames, failure and summary still count.
void hear(WorkerOutcome& outcome, const std::string& line, bool keepEvents) {
  if (line.size() < 2) return;
  const char kind = line[0];
  const std::string rest = line.substr(2);
  const size_t space = rest.find(' ');
  switch (kind) {
    case 'E': {
      if (!keepEvents) return;
      std::optional<Event> event = fromLine(rest.substr(space + 1));
      if (event) outcome.events.push_back(RecordedEvent{*event, ""});
      break;
    }
    case 'P':
      if (keepEvents && !outcome.events.empty()) {
        // Goes to the last event heard, whatever index the line carries, so a child has to send an
        // event before its fingerprint.
        outcome.events.back().fingerprint = rest.substr(space + 1);
      }
      break;
    case 'F':
      outcome.frames = std::stol(rest);
      break;
    case 'X': {
      outcome.failedAt = std::stol(rest.substr(0, space));
      const std::string both = rest.substr(space + 1);
      // In "X 2 stuck\tno way" the tab ends the kind, so a kind may itself contain spaces.
      const size_t tab = both.find('\t');
      outcome.failure =
          Failure{both.substr(0, tab), tab == std::string::npos ? "" : both.substr(tab + 1)};
      break;
    }
    case 'S':
      outcome.summary = parseSummary(rest);
      outcome.finished = true;
      break;
    default:
      break;
  }
}

}  // namespace

// Writes straight to the pipe without a buffer, so a line sent before a crash is not lost with the
// child. write() may take just part of the text; the loop sends the rest.
void Reporter::line(const std::string& text) {
  std::string out = text + "\n";
  const char* next = out.data();
  size_t left = out.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, next, left);
    if (n <= 0) return;
    next += n;
    left -= static_cast<size_t>(n);
  }
}

void Reporter::event(long index, const Event& event) {
  line("E " + std::to_string(index) + " " + toLine(event));
}

void Reporter::fingerprint(long index, const std::string& fingerprint) {
  line("P " + std::to_string(index) + " " + fingerprint);
}

void Reporter::frame(long frames) {
  line("F " + std::to_string(frames));
}

void Reporter::failure(long index, const Failure& failure) {
  std::string message = failure.message;
  for (char& c : message) {
    // A newline would cut the report in two, and a tab is what divides kind from message.
    if (c == '\n' || c == '\t') c = ' ';
  }
  line("X " + std::to_string(index) + " " + failure.kind + "\t" + message);
}

void Reporter::summary(const RunResult& r) {
  const DriverCounters& c = r.counters;
  std::string routes = r.routesToCome.empty() ? "-" : r.routesToCome;
  for (char& ch : routes) {
    if (ch == ' ') ch = ',';
  }
  char text[512];
  // The routes stand last, so that a text too long for the buffer loses the tail of that list and
  // no counter.
  std::snprintf(text, sizeof text,
                "S events=%ld seconds=%.3f frames=%ld screens=%ld videos=%ld dialogs=%ld "
                "backs=%ld answers=%ld standins=%ld routes=%s",
                r.eventsPlayed, r.seconds, c.frames, c.screenChanges, c.videos, c.dialogs,
                c.backKeys, c.reactionsChecked, c.standIns, routes.c_str());
  line(text);
}

std::vector<WorkerOutcome> runWorkers(const std::vector<std::function<void(Reporter&)>>& bodies,
                                      const WorkerOptions& options) {
  std::vector<WorkerOutcome> outcomes(bodies.size());
  std::vector<Child> running;
  size_t nextBody = 0;
  // Text still buffered at the fork would be copied into each child and printed again when the
  // child exits.
  std::fflush(nullptr);

  auto start = [&](size_t body) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
      // There is no child to wait for in this case, so the outcome is settled here and the loop
      // moves on to the next body.
      outcomes[body].failure = Failure{"crash", "could not make a pipe"};
      return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeEnds[0]);
      // Silences the output of the game; the reports go through the pipe and still arrive.
      if (options.quiet) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
      }
      Reporter reporter(pipeEnds[1]);
      bodies[body](reporter);
      ::close(pipeEnds[1]);
      std::exit(0);  // exit, not _exit: the leak check at exit is part of the run
    }
    ::close(pipeEnds[1]);
    // The parent has given up its copy of the write end, so that read() can come to the end of the
    // pipe once the child is gone.
    Child child;
    child.body = body;
    child.pid = pid;
    child.fd = pipeEnds[0];
    child.lastHeard = std::chrono::steady_clock::now();
    running.push_back(std::move(child));
  };

  while (nextBody < bodies.size() || !running.empty()) {
    // Fills the free places, so a new child starts as soon as another has ended. `jobs` has to be
    // at least 1: with 0 nothing would start and the outer loop would not end.
    while (nextBody < bodies.size() && running.size() < static_cast<size_t>(options.jobs)) {
      start(nextBody++);
    }
    // Built anew on each pass, since children come and go. The poll gives up after 500 ms even
    // when all are silent, so that the check for hangs below gets its turn.
    std::vector<pollfd> waits;
    for (const Child& child : running) waits.push_back(pollfd{child.fd, POLLIN, 0});
    ::poll(waits.data(), waits.size(), 500);

    const auto now = std::chrono::steady_clock::now();
    // waits[j] belongs to the j-th child as it was before this pass removed any.
    for (size_t j = 0, i = 0; j < waits.size(); ++j) {
      // `i` moves on only when the child stays, because erasing one shifts the next into its
      // place. If the second of three ends, j = 2 finds the former third at i = 1.
      Child& child = running[i];
      WorkerOutcome& outcome = outcomes[child.body];
      bool ended = false;
      // A closed pipe may still hold lines, so a hang-up leads to a read as well; the child counts
      // as ended once read() brings nothing more.
      if (waits[j].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[65536];
        const ssize_t n = ::read(child.fd, buffer, sizeof buffer);
        if (n > 0) {
          child.lastHeard = now;
          // A read can stop in the middle of a line. The unfinished part waits here until its
          // newline comes.
          child.pending.append(buffer, static_cast<size_t>(n));
          size_t lineEnd;
          while ((lineEnd = child.pending.find('\n')) != std::string::npos) {
            hear(outcome, child.pending.substr(0, lineEnd), options.keepEvents);
            child.pending.erase(0, lineEnd + 1);
          }
        } else {
          ended = true;
        }
      }
      if (!ended &&
          std::chrono::duration<double>(now - child.lastHeard).count() > options.hangSeconds) {
        ::kill(child.pid, SIGKILL);
        child.hung = true;
        ended = true;
      }
      if (!ended) {
        ++i;
        continue;
      }
      ::close(child.fd);
      // Collects the child so that it does not stay behind as a zombie; the wait is repeated when
      // it fails, as it does when a signal interrupts it.
      int status = 0;
      while (::waitpid(child.pid, &status, 0) < 0) {
      }
      // Where it was: the event it began, or the frames a recording had run.
      const long current =
          outcome.frames >= 0 ? outcome.frames : static_cast<long>(outcome.events.size()) - 1;
      // The order decides which ending is told. A hang replaces even a failure the child had
      // reported; otherwise the child's own report stands. With no report, a missing summary means
      // a crash, and a summary followed by a status other than 0 means trouble found at exit.
      if (child.hung) {
        outcome.failure = Failure{
            "hang", "no progress for " + std::to_string(static_cast<int>(options.hangSeconds)) +
                        " s; the child was killed"};
        outcome.failedAt = current;
      } else if (!outcome.failure && !outcome.finished) {
        outcome.failure = Failure{"crash", describeEnd(status) + " (its report is above)"};
        outcome.failedAt = current;
      } else if (!outcome.failure && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        outcome.failure = Failure{
            "sanitizer", "the run " + describeEnd(status) + " at its end (its report is above)"};
        outcome.failedAt = current;
      }
      running.erase(running.begin() + static_cast<long>(i));
    }
  }
  return outcomes;
}

}  // namespace soak
