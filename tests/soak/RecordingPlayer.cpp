/*
 * Runs a recorded session again inside this process: the recording's files, seed, clock, host
 * answers and network answers are put behind the engine's seams, then its entries go to the game
 * in their order. Entries between frames change state or hand over input, while a Frame or Crashed
 * entry makes the game step. Sounds and host calls are mixed into a running fingerprint, which can
 * be compared with the recorded text after each frame; the first difference ends the run. The
 * functions at the end work on the recording alone, to count it, group its inputs and build a
 * shorter one that plays the same way. The engine is reached through process-wide instances, so
 * one replay has to be torn down before the next starts.
 */
#include "tests/soak/RecordingPlayer.h"

#include <jni.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Classes/app/AppDelegate.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Notifications.h"
#include "engine/core/Seams.h"
#include "engine/data/Files.h"
#include "engine/director/Director.h"
#include "engine/director/Fingerprint.h"
#include "engine/jni/StaticMethod.h"
#include "engine/net/HttpSeam.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

// The host's native calls, as the Java host makes them (jni/HostNatives.cpp).
extern "C" {
JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCloseApp(JNIEnv*,
                                                                                         jclass);
JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCancleCloseApp(JNIEnv*, jclass);
}

namespace soak {
namespace {

using engine::recording::Entry;
using engine::recording::EntryKind;
using engine::recording::Recording;

// A request waits this long, at most, for the game's thread that sends it.
constexpr auto kRequestWait = std::chrono::seconds(5);

// SplitMix64: the state moves by a fixed step per draw and the result is mixed from a copy. One
// 64-bit word is therefore the generator's whole position, which lets a Checkpoint compare it or
// set it.
uint64_t splitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// "https://host:port/a/b?c" -> "/a/b?c": where the service lives is the machine's setting (a
// stand-in's port, say), what is asked of it is the game's.
std::string pathOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  // The search starts after the three characters of "://", so their slashes are not taken for the
  // path's. A URL with a host and no later slash gives "/", and one without a scheme is compared
  // whole.
  const size_t path = url.find('/', scheme + 3);
  return path == std::string::npos ? "/" : url.substr(path);
}

// The network, as recorded: each request waits here until the frame its answer was handed over
// in, and the game's request is matched to the answer by method and path.
class RecordedAnswers : public engine::HttpSeam {
 public:
  // Takes the request over by move and wakes due(), which may be waiting for exactly this one on
  // another thread.
  bool divert(engine::HttpRequest& request) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      asked_.push_back(std::move(request));
    }
    changed_.notify_all();
    return true;
  }

  // Pairs each answer queued since the last call with a request of the game, in recorded order.
  // The mutex is held throughout except while waiting, when divert() can add requests.
  std::vector<std::pair<engine::HttpRequest, engine::HttpResponse>> due() override {
    std::vector<std::pair<engine::HttpRequest, engine::HttpResponse>> out;
    std::unique_lock<std::mutex> lock(mutex_);
    for (const engine::recording::HttpAnswer& answer : next_) {
      const std::string path = pathOf(answer.url);
      auto matches = [&](const engine::HttpRequest& r) {
        return (r.type == engine::HttpRequest::Type::Post) == answer.post && pathOf(r.url) == path;
      };
      auto found = asked_.end();
      // The predicate runs before the first wait, so a request already here costs no time. It
      // searches afresh on each wake because a push_back to the deque invalidates iterators; after
      // a timeout, found is still the result of a last search made under the lock.
      changed_.wait_for(lock, kRequestWait, [&] {
        found = std::find_if(asked_.begin(), asked_.end(), matches);
        return found != asked_.end();
      });
      if (found == asked_.end()) {
        // The first missing request is the one reported, as later ones may just follow from it.
        // The loop goes on, so each further missing request can cost the full wait again.
        if (unasked_.empty()) unasked_ = std::string(answer.post ? "POST " : "GET ") + answer.url;
        continue;
      }
      engine::HttpResponse response;
      response.succeed = answer.succeed;
      response.responseCode = answer.status;
      response.contentType = answer.contentType;
      response.errorBuffer = answer.error;
      response.body.assign(answer.body.begin(), answer.body.end());
      // The tag is read before the request is moved out. Erasing the entry afterwards means two
      // equal requests take two answers, the earlier request getting the earlier answer.
      response.tag = found->tag;
      out.emplace_back(std::move(*found), std::move(response));
      asked_.erase(found);
    }
    next_.clear();
    return out;
  }

  void delivering(const engine::HttpRequest&, const engine::HttpResponse&) override {}

  void answerInNextFrame(const engine::recording::HttpAnswer& answer) { next_.push_back(answer); }
  // The first answer nobody asked for, once: the game went otherwise.
  std::string takeUnasked() { return std::exchange(unasked_, std::string()); }
  // Requests of a game that started over are not the recording's.
  void forgetAsked() {
    // Declared before the lock, so it is destroyed after it: the dropped requests' destructors run
    // with the mutex free.
    std::deque<engine::HttpRequest> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(asked_);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<engine::HttpRequest> asked_;
  std::vector<engine::recording::HttpAnswer> next_;  // main thread only
  std::string unasked_;
};

// One replay from set-up to teardown. The recording is held by reference and must outlive the
// player, and the callbacks installed below capture this, so the object must stay where it was
// built.
class Player {
 public:
  Player(const Recording& recording, const PlayOptions& options)
      : recording_(recording),
        options_(options),
        stage_(std::make_unique<testing_support::StageHarness>()),
        answers_(std::make_shared<RecordedAnswers>()) {
    // Written before the game is launched, so that it starts from the saved state the recorded one
    // had. The added slash means rfind finds one even for a bare file name; the temporary stream
    // closes at the end of its statement, so the bytes are out by then.
    for (const engine::recording::WritableFile& file : recording.header.files) {
      const std::string path = stage_->writablePath() + "/" + file.path;
      engine::Files::createDirectories(path.substr(0, path.rfind('/')));
      std::ofstream(path, std::ios::binary) << file.bytes;
    }
    random_ = recording.header.seed;
    // The game gets the high 32 bits of each draw. The header's seed counts from launch; a
    // recording that begins at a Checkpoint replaces it in startAt().
    engine::seams::setRandom32([this] { return static_cast<uint32_t>(splitMix(random_) >> 32); });
    engine::seams::setWallClock([this] { return clock_; });

    // Answers are queued per method name before anything runs, since the game may ask during
    // launch. A method the recorded host lacked is removed, so that looking it up fails here too.
    for (const Entry& e : recording.entries) {
      if (e.kind == EntryKind::HostAnswer) hostAnswers_[e.text].push_back(e.answer);
      if (e.kind == EntryKind::HostMissing)
        stage_->host().removeMethod(e.classPath, e.text, e.signature);
    }
    stage_->host().setAnswerSource([this](const testing_support::HostCall& call) {
      std::optional<bool> answer;
      std::deque<bool>& queue = hostAnswers_[call.name];
      // A signature ending in Z returns a boolean, as in "(Ljava/lang/String;)Z", the one kind of
      // answer queued here. Other calls, and calls beyond the recorded ones, get an empty optional
      // and use up nothing.
      if (call.signature.back() == 'Z' && !queue.empty()) {
        answer = queue.front();
        queue.pop_front();
      }
      return answer;
    });
    // Calls are mixed in as they happen, so the fingerprint depends on their order as well as on
    // which were made. The observers are in place before launch to catch its calls too.
    engine::AudioEngine::instance().setCallObserver(
        [this](const char* op, const std::string& path) {
          fingerprint_.mix(engine::recording::audioLine(op, path));
        });
    engine::jni::setCallObserver([this](const engine::jni::HostCallNote& note) {
      if (note.found) fingerprint_.mix(engine::recording::hostLine(note));
    });
    engine::setHttpSeam(answers_);
  }

  ~Player() {
    engine::setHttpSeam(nullptr);
    engine::jni::setCallObserver({});
    engine::AudioEngine::instance().setCallObserver({});
    // A video still waiting holds its scene: hand it to the stage so that it goes with it.
    if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
    // The resets are spelled out to fix the order: the game goes while its stage still stands,
    // then the requests it left behind, then the stage.
    app_.reset();
    answers_->forgetAsked();
    stage_.reset();
  }

  // Plays entries until the first failure, the end, or the viewer closing the window, which is no
  // failure. A crash of the game does not come back through here: it takes the process with it.
  PlayOutcome play(const FrameListener& onFrame) {
    const auto start = std::chrono::steady_clock::now();
    PlayOutcome outcome;
    double recordedSeconds = 0;
    for (size_t i = 0; i < recording_.entries.size() && !outcome.failure; ++i) {
      const Entry& e = recording_.entries[i];
      if (e.isInput()) ++outcome.inputs;
      if (e.kind != EntryKind::Frame && e.kind != EntryKind::Crashed) {
        // The index matters to a Checkpoint alone: as the first entry it starts the game, later it
        // is a check on a game already running.
        if (auto failure = apply(e, i == 0)) outcome.failure = failure;
        continue;
      }
      // The frame a crash came in: run it too (the crash may be in its step).
      engine::Director& director = engine::Director::instance();
      director.mainLoop(e.dt);
      fingerprint_.frameEnded(director.getRunningScene());
      forgetCalls();
      outcome.frames = fingerprint_.frames();
      recordedSeconds += e.dt;
      if (options_.window && !pace(start, recordedSeconds)) break;
      // Called once a frame is finished: if the game dies in frame 41, the last number handed over
      // is 40, which is how crashes are counted in crashedAfter.
      if (onFrame) onFrame(outcome.frames);
      if (std::string unasked = answers_->takeUnasked(); !unasked.empty()) {
        outcome.failure = Failure{"replay-diverged", "in frame " + std::to_string(outcome.frames) +
                                                         " the recording answers " + unasked +
                                                         ", which the game did not ask for"};
      } else if (options_.checkFingerprints && e.kind == EntryKind::Frame && !e.text.empty()) {
        // Reached only when every queued answer found its request, as a missing request names the
        // cause better than a differing fingerprint. Frames without text, such as those from
        // withInputs(), are not compared.
        ++outcome.fingerprintsChecked;
        if (fingerprint_.text() != e.text) {
          outcome.failure =
              Failure{"replay-diverged", "after frame " + std::to_string(outcome.frames) +
                                             " the game is at " + fingerprint_.text() +
                                             ", the recording has " + e.text};
        }
      }
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
  }

 private:
  std::optional<Failure> apply(const Entry& e, bool first) {
    engine::Director& director = engine::Director::instance();
    switch (e.kind) {
      case EntryKind::Launch:
        director.setFrameSize(e.width, e.height);
        if (options_.window) openWindow(e.width, e.height);
        launch();
        break;
      case EntryKind::Checkpoint:
        if (first) return startAt(e);
        // The game has come here on its own, so its generator and frame count must stand where the
        // recorded ones stood. This is checked even when fingerprints are not.
        if (random_ != e.random || fingerprint_.frames() != e.frame) {
          return Failure{"replay-diverged",
                         "at the restart point of frame " + std::to_string(e.frame) +
                             " the game is at frame " + std::to_string(fingerprint_.frames()) +
                             (random_ != e.random ? " with its random numbers elsewhere" : "")};
        }
        // The recorded fingerprints start afresh at this point, so this one must as well or the
        // next frame would differ.
        fingerprint_.restart(e.frame);
        break;
      case EntryKind::Cut:
        return Failure{"cut", "the recording lost its beginning at frame " +
                                  std::to_string(e.frame) + " and cannot be replayed"};
      case EntryKind::Clock:
        // Time stands still for the game between two Clock entries, however long the replay really
        // takes.
        clock_ = e.clock;
        break;
      case EntryKind::TouchBegan:
        director.touchBegan(e.id, e.x, e.y);
        break;
      case EntryKind::TouchMoved:
        director.touchMoved(e.id, e.x, e.y);
        break;
      case EntryKind::TouchEnded:
        director.touchEnded(e.id, e.x, e.y);
        break;
      case EntryKind::TouchCancelled:
        director.touchCancelled(e.id, e.x, e.y);
        break;
      case EntryKind::Back:
        director.keyBack();
        break;
      case EntryKind::Size:
        director.setFrameSize(e.width, e.height);
        break;
      case EntryKind::Surface:
        // As the host's surface call does when the surface is made again.
        director.setFrameSize(e.width, e.height);
        director.reloadDrawingState();
        engine::NotificationCenter::instance().post("event_come_to_foreground");
        break;
      case EntryKind::Quit:
        director.end();
        break;
      case EntryKind::Pause:
        if (app_) app_->applicationDidEnterBackground();
        break;
      case EntryKind::Resume:
        if (app_) app_->applicationWillEnterForeground();
        break;
      case EntryKind::VideoEnd:
        Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(nullptr, nullptr);
        break;
      case EntryKind::DialogClose:
        Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCloseApp(nullptr, nullptr);
        break;
      case EntryKind::DialogCancel:
        Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCancleCloseApp(nullptr, nullptr);
        break;
      case EntryKind::Http:
        // Only queued here; the request is looked for when due() is next called.
        answers_->answerInNextFrame(e.http);
        break;
      default:  // frames are played by the caller; answers were taken up front; marks say nothing
        break;
    }
    return std::nullopt;
  }

  void launch() {
    app_ = std::make_unique<AppDelegate>();
    app_->applicationDidFinishLaunching();
  }

  // A recording that begins at a restart point: a fresh game is brought to its first screen, as
  // the recorded one stood there, and takes over.
  std::optional<Failure> startAt(const Entry& e) {
    engine::Director& director = engine::Director::instance();
    director.setFrameSize(e.width, e.height);
    if (options_.window) openWindow(e.width, e.height);
    clock_ = e.clock;
    launch();
    // Ends the opening video at once, so that the single frame below can bring up the first
    // screen.
    Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(nullptr, nullptr);
    director.mainLoop(e.dt);
    fingerprint_.frameEnded(director.getRunningScene());
    forgetCalls();
    answers_->forgetAsked();
    if (director.sceneStackSize() != 1) {
      return Failure{"replay-diverged", "a fresh game did not reach its first screen alone"};
    }
    // Set last, because the launch and the frame above may have drawn random numbers and mixed
    // calls into the fingerprint that the recorded game had long behind it.
    random_ = e.random;
    fingerprint_.restart(e.frame);
    return std::nullopt;
  }

  // What the stage remembers of the calls, dropped each frame: a long replay keeps none.
  void forgetCalls() {
    if (options_.window) {
      // The harness's recording audio backend has given way to the real one.
      stage_->host().clear();
      stage_->logs().clear();
    } else {
      stage_->forgetCalls();
    }
  }

  void openWindow(int width, int height) {
    engine::Director::instance().openSurface(width, height, "Opposites replay");
    engine::AudioEngine::instance().setBackend(nullptr);  // the real one, to be heard
  }

  // Keeps the window at the recorded pace; false once the viewer closes it.
  bool pace(std::chrono::steady_clock::time_point start, double recordedSeconds) {
    // The events are drained and, apart from Quit, dropped, so the viewer's own touches cannot
    // change the replay.
    std::vector<engine::platform::InputEvent> events;
    engine::platform::pollEvents(events);
    for (const auto& event : events) {
      if (event.type == engine::platform::InputEvent::Type::Quit) return false;
    }
    // Sleeps until a point counted from the start, so delays do not add up: after 120 frames of
    // 1/60 s it wakes at 2 s, and a late frame is followed by shorter sleeps or none.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::duration<double>(recordedSeconds)));
    return true;
  }

  const Recording& recording_;
  PlayOptions options_;
  std::unique_ptr<testing_support::StageHarness> stage_;
  std::shared_ptr<RecordedAnswers> answers_;
  std::unique_ptr<AppDelegate> app_;
  engine::recording::Fingerprint fingerprint_;
  // Method name to the answers still to be given, oldest first.
  std::map<std::string, std::deque<bool>> hostAnswers_;
  uint64_t random_ = 0;
  long clock_ = 0;
};

bool isTouch(EntryKind kind) {
  return kind == EntryKind::TouchBegan || kind == EntryKind::TouchMoved ||
         kind == EntryKind::TouchEnded || kind == EntryKind::TouchCancelled;
}

}  // namespace

PlayOutcome playRecording(const Recording& recording, const PlayOptions& options,
                          const FrameListener& onFrame) {
  Player player(recording, options);
  return player.play(onFrame);
}

RecordingSummary summarise(const Recording& recording) {
  RecordingSummary summary;
  for (const Entry& e : recording.entries) {
    if (e.isInput()) ++summary.inputs;
    switch (e.kind) {
      case EntryKind::Frame:
        ++summary.frames;
        summary.seconds += e.dt;
        break;
      case EntryKind::Http:
      case EntryKind::HostAnswer:
        ++summary.answers;
        break;
      case EntryKind::Checkpoint:
        // Compares addresses to tell the first entry from later ones, so the loop must go by
        // reference; with copies this would not match.
        if (&e == &recording.entries.front()) summary.firstFrame = e.frame;
        break;
      case EntryKind::Cut:
        summary.cut = true;
        break;
      case EntryKind::Crashed:
        summary.crashedAfter = e.frame;
        summary.crashedWith = e.text;
        break;
      default:
        break;
    }
  }
  return summary;
}

// Groups the inputs that have to stay or go together, as entry indices. With TouchBegan, Frame,
// TouchMoved, VideoEnd and TouchEnded at 0 to 4, all of one finger, the groups are {0, 2, 4} and
// {3}. They are ordered by their first entry.
std::vector<std::vector<size_t>> inputGroups(const Recording& recording) {
  std::vector<std::vector<size_t>> groups;
  std::map<int, size_t> fingerDown;  // touch id -> its group
  for (size_t i = 0; i < recording.entries.size(); ++i) {
    const Entry& e = recording.entries[i];
    if (!e.isInput()) continue;
    if (!isTouch(e.kind)) {
      groups.push_back({i});
      continue;
    }
    auto found = fingerDown.find(e.id);
    // A touch whose beginning is not in the recording gets a group of its own rather than being
    // lost, and a second TouchBegan for an id starts a new group.
    if (e.kind == EntryKind::TouchBegan || found == fingerDown.end()) {
      groups.push_back({i});
      fingerDown[e.id] = groups.size() - 1;
    } else {
      groups[found->second].push_back(i);
    }
    if (e.kind == EntryKind::TouchEnded || e.kind == EntryKind::TouchCancelled) {
      // Touch ids are used again, so the next touch with this id must not join the finished group.
      fingerDown.erase(e.id);
    }
  }
  return groups;
}

// Builds a recording with just the chosen input groups. The numbers in keep are positions in
// inputGroups() of this same recording and are not range-checked; their order and repeats do not
// matter, and an empty list drops all input.
Recording withInputs(const Recording& recording, const std::vector<size_t>& keep,
                     std::optional<long> crashAfter) {
  const std::vector<std::vector<size_t>> groups = inputGroups(recording);
  // Everything is kept at first, then all inputs are struck out and the chosen groups put back, so
  // frames, clocks and answers stay whatever keep says.
  std::vector<bool> kept(recording.entries.size(), true);
  for (const auto& group : groups) {
    for (size_t index : group) kept[index] = false;
  }
  for (size_t g : keep) {
    for (size_t index : groups[g]) kept[index] = true;
  }
  Recording out;
  out.header = recording.header;
  long frames = 0;
  for (size_t i = 0; i < recording.entries.size(); ++i) {
    const Entry& e = recording.entries[i];
    // A crash's own frame is run too (the crash may be in its step), unless a new one is given.
    if (!kept[i] || e.kind == EntryKind::Saved || (crashAfter && e.kind == EntryKind::Crashed)) {
      continue;
    }
    if (e.kind == EntryKind::Frame) {
      // Stops at the frame that crashes, after the entries before it have been copied, since they
      // may be what causes the crash. With crashAfter 2, two Frame entries are written and the
      // third becomes the Crashed one.
      if (crashAfter && frames == *crashAfter) break;
      ++frames;
      Entry frame = e;
      // The text described the game with all its inputs; emptied, it is skipped by the comparison
      // in play().
      frame.text.clear();
      out.entries.push_back(std::move(frame));
      continue;
    }
    // Left in, it would end the replay as diverged as soon as the missing inputs had shifted the
    // random numbers.
    if (e.kind == EntryKind::Checkpoint && i > 0) continue;  // its digest restart means nothing now
    out.entries.push_back(e);
  }
  if (crashAfter) {
    // The frame it died in, with that frame's time from the recording.
    Entry crashed;
    crashed.kind = EntryKind::Crashed;
    crashed.frame = *crashAfter;
    crashed.text = "in the replay of a recording cut down from a longer one";
    long seen = 0;
    for (const Entry& e : recording.entries) {
      // The fallback for a crash after the last whole frame: with 40 frames and crashAfter 40
      // there is no 41st to take the time from, so the recorded crash gives it. With crashAfter 10
      // the 11th frame does.
      if (e.kind == EntryKind::Crashed) crashed.dt = e.dt;
      if (e.kind == EntryKind::Frame && seen++ == *crashAfter) {
        crashed.dt = e.dt;
        break;
      }
    }
    out.entries.push_back(std::move(crashed));
  }
  return out;
}

}  // namespace soak
