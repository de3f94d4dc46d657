// The crash writer runs inside signal handlers: it uses only open, write, close, clock_gettime,
// sigaction and raise, and formats by hand.
#include "engine/core/CrashHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define OPPOSITES_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define OPPOSITES_SANITIZED 1
#endif
#endif

#if defined(OPPOSITES_SANITIZED)
// Declared by hand, so that the file needs no sanitizer header.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

namespace engine::crash {
namespace {

struct SignalName {
  int signal;
  const char* name;
  bool fault;  // raised by a faulting instruction: the host's, where the host owns those
};

// signal   name        fault
constexpr SignalName kSignals[] = {
    {SIGSEGV, "SIGSEGV", true}, {SIGBUS, "SIGBUS", true},   {SIGFPE, "SIGFPE", true},
    {SIGILL, "SIGILL", true},   {SIGTRAP, "SIGTRAP", true}, {SIGABRT, "SIGABRT", false},
};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Filled by arm() ahead of time, so the handler never has to touch a std::string for the folder.
char gFolder[PATH_MAX];
Record gRecord;
std::atomic<bool> gArmed{false};
// Set by the first crash and cleared again only by arm(): a second signal, in this thread or
// another, writes no second file.
std::atomic<bool> gWriting{false};
std::atomic<bool> gHostOwnsFaults{false};
bool gInstalled = false;
// Same index as kSignals. installHandlers fills every entry, also for the signals it then leaves
// alone.
struct sigaction gPrevious[kSignalCount];
// After a stack overflow the normal stack has no room for a handler, so it runs on this one.
alignas(16) char gAlternateStack[64 * 1024];

// Cuts the text to leave room for the zero byte and returns the new end, so that calls chain. `at`
// must be below `capacity`.
size_t append(char* out, size_t at, size_t capacity, const char* text) {
  while (*text && at + 1 < capacity) out[at++] = *text++;
  out[at] = '\0';
  return at;
}

// Pads with zeros on the left up to `width`: 7 with width 2 gives "07". A number wider than that
// is written whole, as far as the buffer allows.
size_t appendNumber(char* out, size_t at, size_t capacity, uint64_t value, int width = 0) {
  char digits[24];
  size_t n = recording::formatNumber(digits, value);
  for (size_t pad = n; pad < static_cast<size_t>(width) && at + 1 < capacity; ++pad)
    out[at++] = '0';
  for (size_t i = 0; i < n && at + 1 < capacity; ++i) out[at++] = digits[i];
  out[at] = '\0';
  return at;
}

// "20260101-101500" for a time in seconds since the epoch, in UTC (days to a civil date, after
// Howard Hinnant's algorithm: no library call is safe here).
size_t appendUtc(char* out, size_t at, size_t capacity, int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division rounds toward zero, so a time before the epoch needs correcting: -1 second gives day
  // 0 and rest -1, which become day -1 and rest 86399.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Counts days from 1 March of year 0 instead of 1970. With years starting in March the leap day
  // comes last, so it shifts no month. For 1 January 2026, 20454 becomes 739922: era 5, day 9437
  // of the era, year 25 of it, day 306 of that year.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Month 0 is March. Day 306 gives 1532 / 153 = 10, which is January, and the next line then
  // gives day 1.
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  // January and February close a year that began in March, so they belong to the next civil year:
  // 25 + 2000 + 1 = 2026.
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  at = appendNumber(out, at, capacity, static_cast<uint64_t>(year), 4);
  at = appendNumber(out, at, capacity, static_cast<uint64_t>(month), 2);
  at = appendNumber(out, at, capacity, static_cast<uint64_t>(day), 2);
  at = append(out, at, capacity, "-");
  at = appendNumber(out, at, capacity, static_cast<uint64_t>(rest / 3600), 2);
  at = appendNumber(out, at, capacity, static_cast<uint64_t>(rest / 60 % 60), 2);
  return appendNumber(out, at, capacity, static_cast<uint64_t>(rest % 60), 2);
}

// Opens a new "crash-<time>[-n].run" in the folder, never over an older one.
int openCrashFile(char* path, size_t capacity) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The first try has no suffix, the later ones "-2" to "-99". Crashes within the same second
  // would otherwise share a name.
  for (int attempt = 1; attempt < 100; ++attempt) {
    size_t at = append(path, 0, capacity, gFolder);
    at = append(path, at, capacity, "crash-");
    at = appendUtc(path, at, capacity, now.tv_sec);
    if (attempt > 1) {
      at = append(path, at, capacity, "-");
      at = appendNumber(path, at, capacity, static_cast<uint64_t>(attempt));
    }
    append(path, at, capacity, ".run");
    // O_EXCL makes an existing file an error instead of overwriting it. Only that error is worth
    // another name; a missing folder or a full disk ends the search at once.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// "<word> <frame> [<dt bits>] <what>\n"
size_t lastLine(char* out, size_t capacity, const char* word, bool withDt, const char* what) {
  size_t at = append(out, 0, capacity, word);
  at = append(out, at, capacity, " ");
  at = appendNumber(out, at, capacity, static_cast<uint64_t>(gRecord.frame->load()));
  at = append(out, at, capacity, " ");
  if (withDt) {
    static const char kHex[] = "0123456789abcdef";
    // The raw bits keep the time exact for the replay and need no floating-point formatting: 1.0
    // is written as 3ff0000000000000. Without a dt pointer the line carries zero.
    const double dt = gRecord.dt ? gRecord.dt->load() : 0.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &dt, sizeof bits);
    for (int shift = 60; shift >= 0 && at + 2 < capacity; shift -= 4)
      out[at++] = kHex[(bits >> shift) & 15];
    at = append(out, at, capacity, " ");
  }
  at = append(out, at, capacity, what);
  return append(out, at, capacity, "\n");
}

void writeStderr(const char* text) {
  size_t left = std::strlen(text);
  // A write may take only part of the text, so it goes on from where that ended. On an error it
  // gives up, since there is nowhere left to report it.
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// Writes the crash file (path into `path`, empty on failure) ending with `last`.
void writeRecord(const char* last, size_t lastSize, char* path, size_t capacity) {
  path[0] = '\0';
  const int fd = openCrashFile(path, capacity);
  if (fd < 0) {
    path[0] = '\0';
    return;
  }
  recording::RawWriter out(fd);
  // The order is the file's format: header, held play or a "cut" line, the last line, the closing
  // line.
  out.write(gRecord.header->data(), gRecord.header->size());
  if (!gRecord.ring->writeRecent(out, gRecord.frame->load(), gRecord.keepFrames)) {
    // The beginning is gone: say so, so that a replay refuses it rather than plays it wrongly.
    out.write("cut ");
    // cutAtFrame() is -1 when no start point was ever lost, and writeNumber takes unsigned values,
    // so that case is written as 0.
    out.writeNumber(
        static_cast<uint64_t>(gRecord.ring->cutAtFrame() < 0 ? 0 : gRecord.ring->cutAtFrame()));
    out.write("\n");
  }
  out.write(last, lastSize);
  // This writes the closing line only; the descriptor is closed separately below.
  out.close();
  ::close(fd);
  // ok() stays false after any failed write, so one check here covers the whole file.
  if (!out.ok()) path[0] = '\0';
}

const char* nameOf(int signal) {
  for (const SignalName& s : kSignals) {
    if (s.signal == signal) return s.name;
  }
  return "signal";
}

// Armed is tested first, so a call while disarmed does not use up the one permitted write. The
// crash file is written before the open recording is ended, and both get the same last line.
void crashed(const char* what) {
  if (!gArmed.load() || gWriting.exchange(true)) return;
  char last[160];
  const size_t lastSize = lastLine(last, sizeof last, "crashed", true, what);
  char path[PATH_MAX + 64];
  writeRecord(last, lastSize, path, sizeof path);
  if (gRecord.file) gRecord.file->finishFromSignal(last, lastSize);
  writeStderr("crash: ");
  writeStderr(what);
  if (path[0]) {
    writeStderr("; the last minutes of play are in ");
    writeStderr(path);
    writeStderr(" (make replay FILE=");
    writeStderr(path);
    writeStderr(")\n");
  } else {
    writeStderr("; the crash recording could not be written in ");
    writeStderr(gFolder);
    writeStderr("\n");
  }
}

void onSignal(int signal, siginfo_t* info, void* context) {
  char what[64];
  size_t at = append(what, 0, sizeof what, "signal ");
  at = appendNumber(what, at, sizeof what, static_cast<uint64_t>(signal));
  at = append(what, at, sizeof what, " ");
  append(what, at, sizeof what, nameOf(signal));
  crashed(what);

  // Then the signal does what it did before us: the previous handler, or the default end.
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (kSignals[i].signal != signal) continue;
    const struct sigaction& previous = gPrevious[i];
    // Restored before it is called, so that the same signal raised again goes to the previous
    // handler and not back here.
    sigaction(signal, &previous, nullptr);
    // The two handler members may share storage; SA_SIGINFO tells which one is set and so which
    // signature to call.
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
      previous.sa_sigaction(signal, info, context);
      return;
    }
    // SIG_DFL and SIG_IGN are marker values, not functions. Both fall through to the default end
    // below.
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
      return;
    }
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  // The signal is blocked while its handler runs, so this one stays pending and ends the process
  // when onSignal returns.
  raise(signal);
}

#if defined(OPPOSITES_SANITIZED)
void onSanitizerDeath() {
  crashed("sanitizer report");
}
#endif

}  // namespace

void arm(const std::string& folder, const Record& record) {
  // Disarmed while the folder and record change, so a signal halfway through finds nothing to
  // write instead of a mixed state. Arming again is the last step.
  gArmed.store(false);
  // A folder too long for the buffer is cut, leaving room for the zero byte.
  const size_t n = std::min(folder.size(), sizeof gFolder - 1);
  std::memcpy(gFolder, folder.data(), n);
  gFolder[n] = '\0';
  gRecord = record;
  gWriting.store(false);
  // Header, ring and frame are read without a null check later, so lacking one leaves it disarmed.
  // file and dt may be null.
  gArmed.store(record.header && record.ring && record.frame);
}

void disarm() {
  gArmed.store(false);
  gRecord = Record{};
}

bool armed() {
  return gArmed.load();
}

// Read only by installHandlers(), so it has to be called before that.
void setHostOwnsFaultSignals(bool owns) {
  gHostOwnsFaults.store(owns);
}

void installHandlers() {
  // A second installation would save onSignal as its own previous handler, and a crash would then
  // call it again.
  if (gInstalled) return;
  gInstalled = true;
  stack_t alternate{};
  alternate.ss_sp = gAlternateStack;
  alternate.ss_size = sizeof gAlternateStack;
  // An alternate stack belongs to the calling thread; other threads run the handler on their own
  // stack.
  sigaltstack(&alternate, nullptr);

  bool faultsTaken = !gHostOwnsFaults.load();
#if defined(OPPOSITES_SANITIZED)
  // The sanitizer reports faults itself, then ends through its death callback.
  faultsTaken = false;
  __sanitizer_set_death_callback(&onSanitizerDeath);
#endif
  for (size_t i = 0; i < kSignalCount; ++i) {
    // Only reads the current action, so gPrevious is filled even for a signal skipped on the next
    // line.
    sigaction(kSignals[i].signal, nullptr, &gPrevious[i]);
    if (kSignals[i].fault && !faultsTaken) continue;
    struct sigaction action {};
    action.sa_sigaction = &onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i].signal, &action, &gPrevious[i]);
  }
}

// Leaves gWriting and the open recording file untouched, so play goes on and a later crash still
// writes its own file. No dt is given, because no frame was interrupted.
std::string writeNow(const char* why) {
  if (!gArmed.load()) return {};
  char last[160];
  const size_t lastSize = lastLine(last, sizeof last, "saved", false, why);
  char path[PATH_MAX + 64];
  writeRecord(last, lastSize, path, sizeof path);
  if (!path[0]) log("recording: could not write the last minutes of play in %s", gFolder);
  return path;
}

}  // namespace engine::crash
