/*
 * Logs a play session as entries (launch, clock, inputs, HTTP and host answers, frames,
 * checkpoints), written as lines to a memory ring and, when a path was given, to a file behind a
 * header. beginSession() makes the one Recorder, which takes over the random source and the wall
 * clock and hooks audio, host calls and HTTP. The free functions that report events find it
 * through gActive and do nothing without it. Each frame lies between frameBegins(), which notes
 * the clock, and frameEnded(), which writes the frame and may add a restart point.
 */
#include "engine/director/Recorder.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/audio/AudioEngine.h"
#include "engine/core/CrashHandler.h"
#include "engine/core/Log.h"
#include "engine/core/RecordingSinks.h"
#include "engine/core/Seams.h"
#include "engine/data/Files.h"
#include "engine/director/Director.h"
#include "engine/director/Fingerprint.h"
#include "engine/net/HttpSeam.h"
#include "engine/scene/Scene.h"

namespace engine::recording {
namespace {

namespace fs = std::filesystem;

// The writable folder at launch goes into the header; a folder grown large is left out.
constexpr uintmax_t kLargestKeptFile = 1u << 20;
constexpr uintmax_t kMostKeptBytes = 2u << 20;
// Even a frame in which nothing happened says where the game is, this often.
constexpr long kFingerprintEveryFrames = 60;
constexpr long kFlushEveryFrames = 60;

const char* buildName() {
#if defined(__SANITIZE_ADDRESS__)
  return "asan";
#elif defined(NDEBUG)
  return "release";
#else
  return "dev";
#endif
}

// SplitMix64: the state moves by a fixed step and the answer is mixed from it, so this one number
// is all a checkpoint needs to carry the sequence on.
uint64_t splitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void snapshotWritable(const std::string& folder, Header& header) {
  std::error_code error;
  uintmax_t kept = 0;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const fs::path& path = it->path();
    // Crash and saved recordings are ours, not the game's.
    if (path.extension() == ".run") continue;
    const std::string relative = fs::relative(path, folder, error).generic_string();
    const uintmax_t size = it->file_size(error);
    // A failed query costs just this file: the continue runs increment(), which resets the error
    // before the loop tests it.
    if (error) continue;
    // The total is tested per file, not once: with 1.5 MiB kept, a 600 KiB file is left out, yet a
    // later one of 100 KiB still goes in. Those left out are listed by name and size, without
    // bytes.
    if (size > kLargestKeptFile || kept + size > kMostKeptBytes) {
      header.skippedFiles.push_back(WritableFile{relative, {}, static_cast<size_t>(size)});
      continue;
    }
    std::optional<std::string> bytes = readWholeFile(path.string());
    if (!bytes) continue;
    kept += bytes->size();
    header.files.push_back(WritableFile{relative, std::move(*bytes), bytes->size()});
  }
  // Directory order is unspecified; sorting gives the same files the same header.
  std::sort(header.files.begin(), header.files.end(),
            [](const WritableFile& a, const WritableFile& b) { return a.path < b.path; });
}

class Recorder;
// Owns the recorder. It is deleted in endSession() alone, so one still active at process exit is
// left alive.
std::atomic<Recorder*> gActive{nullptr};
std::string& pendingPath() {
  static std::string path;
  return path;
}
SessionOptions& options() {
  static SessionOptions o;
  return o;
}

// Hears the answers the game is handed, for the recording; diverts nothing.
class AnswerTap : public HttpSeam {
 public:
  explicit AnswerTap(Recorder* recorder) : recorder_(recorder) {}
  bool divert(HttpRequest&) override { return false; }
  std::vector<std::pair<HttpRequest, HttpResponse>> due() override { return {}; }
  void delivering(const HttpRequest& request, const HttpResponse& response) override;

 private:
  Recorder* recorder_;
};

// write() locks mutex_ itself and std::mutex is not recursive: a method holding the lock must
// release it before calling write().
class Recorder {
 public:
  Recorder(int width, int height, const std::string& path) {
    seed_ = (static_cast<uint64_t>(engine::seams::systemRandom32()) << 32) |
            engine::seams::systemRandom32();
    random_ = seed_;
    // Each draw advances random_ and hands out the upper half of the 64-bit result.
    engine::seams::setRandom32([this] { return static_cast<uint32_t>(splitMix(random_) >> 32); });
    clock_.store(static_cast<long>(std::time(nullptr)));
    // The game is told clock_, not the real time. It moves in writeClock(), which also writes the
    // entry, so the log holds the times the game could see.
    engine::seams::setWallClock([this] { return clock_.load(); });

    const std::string writable = Files::instance().writablePath();
    Header header;
    header.seed = seed_;
    header.build = buildName();
    snapshotWritable(writable, header);
    headerText_ = headerText(header);

    ring_ = std::make_unique<PlayRing>(options().ringBytes);
    if (!path.empty()) {
      file_ = std::make_unique<RecordingFile>();
      if (file_->open(path.c_str())) {
        file_->append(headerText_.data(), headerText_.size());
        log("recording: everything that reaches the game goes to %s", path.c_str());
      } else {
        log("recording: cannot write %s (%s); recording to memory only", path.c_str(),
            std::strerror(errno));
        file_.reset();
      }
    }
    // The crash record points at members of this object: they must stay in place until
    // crash::disarm(). The header goes along separately because the ring never receives it. A file
    // that could not be opened was reset above, so null is passed for it.
    crash::arm(writable, crash::Record{&headerText_, ring_.get(), file_.get(), &frames_, &dtNow_,
                                       options().keepFrames});
    crash::installHandlers();
    // 3600 frames make a minute at 60 a second: 18000 kept frames read as 5 minutes.
    log("recording: a crash writes the last %ld minutes of play to %scrash-<time>.run",
        options().keepFrames / 3600, writable.c_str());

    AudioEngine::instance().setCallObserver(
        [this](const char* op, const std::string& soundPath) { heard(audioLine(op, soundPath)); });
    jni::setCallObserver([this](const jni::HostCallNote& note) { hostCall(note); });
    setHttpSeam(std::make_shared<AnswerTap>(this));

    // Marked before the launch entry is written, so that entry falls after the ring's first
    // starting point.
    ring_->markStart(0);
    Entry launch;
    launch.kind = EntryKind::Launch;
    launch.width = width;
    launch.height = height;
    write(launch);
    writeClock();
  }

  // The hooks and the crash record refer to this object, so they are taken off before its members
  // go.
  ~Recorder() {
    setHttpSeam(nullptr);
    jni::setCallObserver({});
    AudioEngine::instance().setCallObserver({});
    crash::disarm();
    finishFile();
    engine::seams::setRandom32({});
    engine::seams::setWallClock({});
  }

  // Making the line and adding it to both sinks is one locked step, so entries from several
  // threads stand in the same order in ring and file.
  void write(const Entry& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string line = writer_.line(entry);
    ring_->append(line.data(), line.size(), frames_.load());
    if (file_) file_->append(line.data(), line.size());
    // A finger's moves alone do not earn a fingerprint each: a drag would double the recording.
    if (entry.isInput() && entry.kind != EntryKind::TouchMoved) inputThisFrame_ = true;
  }

  // Calls to the outside get no entry of their own here. They change the digest, and that makes
  // the next frame entry carry a fingerprint.
  void heard(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    fingerprint_.mix(line);
  }

  void hostCall(const jni::HostCallNote& note) {
    if (!note.found) {
      // Once each: a host without a method stays without it.
      bool fresh = false;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // The inner block ends the lock before write() takes it again. A missing method is not
        // mixed into the fingerprint.
        fresh = missing_.emplace(note.classPath, note.name, note.signature).second;
      }
      if (!fresh) return;
      Entry entry;
      entry.kind = EntryKind::HostMissing;
      entry.classPath = note.classPath;
      entry.text = note.name;
      entry.signature = note.signature;
      write(entry);
      return;
    }
    heard(hostLine(note));
    // A call without an answer leaves just its trace in the digest; one with an answer is also
    // written out.
    if (!note.answer) return;
    Entry entry;
    entry.kind = EntryKind::HostAnswer;
    entry.text = note.name;
    entry.answer = *note.answer;
    write(entry);
  }

  void answer(const HttpRequest& request, const HttpResponse& response) {
    Entry entry;
    entry.kind = EntryKind::Http;
    entry.http.post = request.type == HttpRequest::Type::Post;
    entry.http.url = request.url;
    entry.http.succeed = response.succeed;
    entry.http.status = response.responseCode;
    entry.http.contentType = response.contentType;
    entry.http.error = response.errorBuffer;
    entry.http.body.assign(response.body.begin(), response.body.end());
    write(entry);
  }

  void frameBegins(double dt) {
    dt_ = dt;
    // The same value twice: dt_ for the frame's entry, the atomic for the crash record, which
    // holds its address.
    dtNow_.store(dt);
    writeClock();
  }

  // The fingerprint counts the frame first, while frames_ moves after the entry is written. In the
  // 60th frame frames_ is still 59 but the fingerprint says 60, so that frame carries its text
  // even if nothing happened. The checkpoint test comes last and sees both counts equal.
  void frameEnded(bool going) {
    Director& director = Director::instance();
    Scene* running = director.getRunningScene();
    Entry frame;
    frame.kind = EntryKind::Frame;
    frame.dt = dt_;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fingerprint_.frameEnded(running);
      const long done = fingerprint_.frames();
      const bool changed = fingerprint_.takeChanged();
      if (changed || inputThisFrame_ || done % kFingerprintEveryFrames == 0) {
        frame.text = fingerprint_.text();
      }
      inputThisFrame_ = false;
    }
    write(frame);
    frames_.fetch_add(1);
    maybeCheckpoint(director, running);
    if (!going) {
      finishFile();
    } else if (file_ && frames_.load() % kFlushEveryFrames == 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      file_->flush();
    }
  }

  // Keeps the fingers now down, for maybeCheckpoint(). A repeated begin or the end of an unknown
  // id changes nothing.
  void touch(EntryKind kind, int id) {
    if (kind == EntryKind::TouchBegan) {
      touchesDown_.insert(id);
    } else if (kind == EntryKind::TouchEnded || kind == EntryKind::TouchCancelled) {
      touchesDown_.erase(id);
    }
  }

  // Can run several times for one file: after the last frame, at process exit and in the
  // destructor.
  void finishFile() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) file_->finish();
  }

  RingUse use() const {
    RingUse use;
    use.capacity = ring_->capacity();
    use.held = ring_->held();
    use.oldestStart = ring_->oldestStart();
    use.frames = frames_.load();
    return use;
  }

 private:
  void writeClock() {
    const long now = static_cast<long>(std::time(nullptr));
    // Whole seconds are compared, so at 60 frames a second about one frame in 60 adds an entry. A
    // clock set back differs too and is written. The first call writes regardless, though the
    // constructor has already filled clock_.
    if (wroteClock_ && now == clock_.load()) return;
    wroteClock_ = true;
    clock_.store(now);
    Entry entry;
    entry.kind = EntryKind::Clock;
    entry.clock = now;
    write(entry);
  }

  // A restart point: the first screen again, alone on the stage, just made (so a fresh game's
  // first screen stands where this one does), with no finger down and nothing awaited.
  void maybeCheckpoint(Director& director, Scene* running) {
    const size_t stack = director.sceneStackSize();
    // The stack must hold one scene now and after the previous frame: a push and a later pop go 1,
    // 2, 1 and do not count. The very first scene does not either, as lastStack_ starts at 0.
    const bool replaced = running != lastRunning_ && stack == 1 && lastStack_ == 1;
    // Updated before the early returns below, so the next frame compares with this one whatever is
    // decided here. The old pointer is just compared, never followed, since its scene may be
    // freed.
    lastRunning_ = running;
    lastStack_ = stack;
    if (!running || stack != 1) return;
    const std::string screen = screenName(running);
    if (firstScreen_.empty()) firstScreen_ = screen;
    // A replacement shows in a single frame, so a chance refused here is not tried again later;
    // the next comes when the first screen is replaced in anew. With checkpointFrames at 3600 and
    // the last checkpoint at frame 4000, a return at 7000 is passed over and one at 7600 is taken.
    if (!replaced || screen != firstScreen_ || director.hasPendingSceneChange() ||
        director.isPaused() || !director.isAnimating() || !touchesDown_.empty() ||
        HttpClient::instance().inFlight() > 0 ||
        frames_.load() - lastCheckpoint_ < options().checkpointFrames) {
      return;
    }
    lastCheckpoint_ = frames_.load();
    Entry checkpoint;
    checkpoint.kind = EntryKind::Checkpoint;
    checkpoint.frame = frames_.load();
    checkpoint.dt = dt_;
    // The generator's present state, not the seed: draws after this point continue from here.
    checkpoint.random = random_;
    checkpoint.clock = clock_.load();
    checkpoint.width = static_cast<int>(director.getFrameSize().width);
    checkpoint.height = static_cast<int>(director.getFrameSize().height);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Comes before the checkpoint is written, so the stretch of the ring that starts here opens
      // with that entry.
      ring_->markStart(frames_.load());
    }
    write(checkpoint);
    std::lock_guard<std::mutex> lock(mutex_);
    fingerprint_.restart(frames_.load());
    // restart() sets the changed mark; clearing it keeps the restart alone from earning the next
    // frame a fingerprint.
    fingerprint_.takeChanged();
  }

  std::mutex mutex_;  // the sinks and the fingerprint: host calls may come from any thread
  uint64_t seed_ = 0;
  uint64_t random_ = 0;
  std::atomic<long> clock_{0};
  bool wroteClock_ = false;
  std::string headerText_;
  std::unique_ptr<PlayRing> ring_;
  std::unique_ptr<RecordingFile> file_;
  LineWriter writer_;
  Fingerprint fingerprint_;
  std::atomic<long> frames_{0};
  double dt_ = 0;
  std::atomic<double> dtNow_{0};
  bool inputThisFrame_ = false;
  std::set<int> touchesDown_;
  std::set<std::tuple<std::string, std::string, std::string>> missing_;
  const Scene* lastRunning_ = nullptr;
  size_t lastStack_ = 0;
  std::string firstScreen_;
  long lastCheckpoint_ = 0;
};

void AnswerTap::delivering(const HttpRequest& request, const HttpResponse& response) {
  recorder_->answer(request, response);
}

Recorder* active() {
  return gActive.load();
}

}  // namespace

void recordTo(const std::string& path) {
  if (active()) {
    log("recording: the game has started; %s would miss its beginning and is not written",
        path.c_str());
    return;
  }
  pendingPath() = path;
}

// Call before beginSession(): ringBytes and keepFrames are read as the recorder is made.
// checkpointFrames is read again at later checks.
void setSessionOptions(const SessionOptions& o) {
  options() = o;
}

void beginSession(int width, int height) {
  if (active()) return;
  // gActive is set once the constructor is done, so events reported through the free functions
  // meanwhile are dropped. A second call during a session changes nothing.
  gActive.store(new Recorder(width, height, pendingPath()));
  // One exit handler serves all sessions: it looks up the recorder when it runs and does nothing
  // if the session has ended.
  static bool atExitSet = false;
  if (!atExitSet) {
    atExitSet = true;
    // The process may end without the game ending (the host's own exit): the file is closed
    // whole. The recorder itself stays, as a crash during the exit may still need it.
    std::atexit([] {
      if (Recorder* recorder = active()) recorder->finishFile();
    });
  }
}

bool sessionActive() {
  return active() != nullptr;
}

void endSession() {
  // The pointer is cleared before the recorder is destroyed, so later calls find none; without a
  // session this deletes null, which is harmless. The path goes too, or the next session would
  // reuse it.
  delete gActive.exchange(nullptr);
  pendingPath().clear();
}

void hostEvent(EntryKind kind) {
  Recorder* recorder = active();
  if (!recorder) return;
  Entry entry;
  entry.kind = kind;
  recorder->write(entry);
}

void surfaceAgain(int width, int height) {
  Recorder* recorder = active();
  if (!recorder) return;
  Entry entry;
  entry.kind = EntryKind::Surface;
  entry.width = width;
  entry.height = height;
  recorder->write(entry);
}

// Empty when no session runs or nothing could be written.
std::string saveRecent(const char* why) {
  if (!active()) return {};
  const std::string path = crash::writeNow(why);
  if (!path.empty()) log("recording: the last minutes of play are in %s", path.c_str());
  return path;
}

RingUse ringUse() {
  Recorder* recorder = active();
  return recorder ? recorder->use() : RingUse{};
}

void frameBegins(double dt) {
  if (Recorder* recorder = active()) recorder->frameBegins(dt);
}

void frameEnded(bool going) {
  if (Recorder* recorder = active()) recorder->frameEnded(going);
}

// Positions are the window pixels Director was given, before windowToDesign(). Their meaning
// depends on the frame size, which the launch, size and surface entries carry.
void input(EntryKind kind, int id, float x, float y) {
  Recorder* recorder = active();
  if (!recorder) return;
  Entry entry;
  entry.kind = kind;
  entry.id = id;
  entry.x = x;
  entry.y = y;
  recorder->touch(kind, id);
  recorder->write(entry);
}

void resized(int width, int height) {
  Recorder* recorder = active();
  if (!recorder) return;
  Entry entry;
  entry.kind = EntryKind::Size;
  entry.width = width;
  entry.height = height;
  recorder->write(entry);
}

}  // namespace engine::recording
