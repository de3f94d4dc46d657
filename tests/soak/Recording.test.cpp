// Sessions recorded through the host's entry points, as the real host drives the library (in a
// child process each, as a game runs alone in its process), then played again headlessly: with
// the service they talked to gone, frame for frame equal; told apart at the first frame where an
// input was changed; and a crash injected on purpose comes back at the same frame and is cut
// down to the inputs that cause it.
#include <gtest/gtest.h>
#include <jni.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Classes/plugins/ads/ServiceAddresses.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Seams.h"
#include "engine/data/Files.h"
#include "engine/director/Director.h"
#include "engine/director/Fingerprint.h"
#include "engine/director/Recorder.h"
#include "engine/net/HttpClient.h"
#include "jni/NativeSurface.h"
#include "tests/soak/RecordingReplay.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HostDouble.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandInService.h"

extern "C" {
JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCloseApp(JNIEnv*,
                                                                                         jclass);
}

namespace {

namespace fs = std::filesystem;
using engine::recording::EntryKind;
using engine::recording::Recording;

constexpr float kHeight = 768;

// What the session does, step by step, in design units (the host gives window pixels).
struct Step {
  enum What { Frames, Tap, Drag, Back, VideoEnd, WaitForFeed, Close } what;
  float x = 0, y = 0, toX = 0, toY = 0;
  int frames = 0;
};

// The menu's buttons: learn, parents.
constexpr Step kLearn{Step::Tap, 97, 484, 0, 0, 90};
constexpr Step kParents{Step::Tap, 1159, 714, 0, 0, 30};

// The host's side of a session: frames by a steady clock of its own (never quite 1/60 s apart,
// as a real one), touches and keys through the surface natives.
class HostSession {
 public:
  explicit HostSession(const std::string& writable) {
    setenv("OPPOSITES_HEADLESS", "1", 1);
    setenv("OPPOSITES_WRITABLE", writable.c_str(), 1);
    engine::Files::instance().resetForTesting();
    engine::AudioEngine::instance().setBackend(nullptr);  // the device's, as a game has
    engine::seams::setFrameClock([this] { return clock_; });
  }

  void play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      switch (step.what) {
        case Step::Frames:
          break;
        case Step::Tap:
          native_surface::touchBegan(0, step.x, kHeight - step.y);
          native_surface::touchEnded(0, step.x, kHeight - step.y);
          break;
        case Step::Drag:
          native_surface::touchBegan(0, step.x, kHeight - step.y);
          for (int i = 1; i <= 4; ++i) {
            frame();
            const float t = i / 4.0f;
            native_surface::touchMoved(0, step.x + (step.toX - step.x) * t,
                                       kHeight - (step.y + (step.toY - step.y) * t));
          }
          native_surface::touchEnded(0, step.toX, kHeight - step.toY);
          break;
        case Step::Back:
          native_surface::keyBack();
          break;
        case Step::VideoEnd:
          Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(nullptr, nullptr);
          break;
        case Step::WaitForFeed:
          waitForFeed();
          break;
        case Step::Close:
          Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCloseApp(nullptr, nullptr);
          while (frame()) {
          }
          break;
      }
      for (int i = 0; i < step.frames; ++i) frame();
    }
  }

 private:
  bool frame() {
    clock_ += 1.0 / 60 + ((ticks_++ % 7) - 3) * 0.0004;
    return native_surface::render();
  }

  // Frames go on, as they do, while the feed's answers are on their way.
  void waitForFeed() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::string picture = engine::Files::instance().writablePath() + "RecommendImg.jpg";
    while (!fs::exists(picture) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frame();
    }
  }

  double clock_ = 1000;
  long ticks_ = 0;
};

const std::vector<Step> kThroughScreens = {
    {Step::Frames, 0, 0, 0, 0, 3},
    {Step::VideoEnd, 0, 0, 0, 0, 2},
    {Step::WaitForFeed, 0, 0, 0, 0, 10},
    kLearn,
    {Step::Drag, 900, 400, 300, 420, 60},
    {Step::Back, 0, 0, 0, 0, 90},
    kParents,
    {Step::Back, 0, 0, 0, 0, 60},
    {Step::Close},
};

std::string onlyFileStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found.size() == 1 ? found.front() : "";
}

Recording load(const std::string& path) {
  std::string error;
  std::optional<Recording> recording = soak::loadRecording(path, error);
  EXPECT_TRUE(recording.has_value()) << path << ": " << error;
  return recording.value_or(Recording{});
}

long count(const Recording& recording, EntryKind kind) {
  long n = 0;
  for (const auto& e : recording.entries) n += e.kind == kind;
  return n;
}

TEST(Recording, ASessionAgainstTheStandInReplaysEquallyWithTheServiceGone) {
  engine::HttpClient::instance().shutdown();  // no thread of ours across the fork
  testing_support::TempDir folder;
  const std::string path = folder.path() + "session.run";
  const testing_support::ChildOutcome recorded = testing_support::runInChild([&] {
    standin::StandInService service;
    setenv(service_addresses::kRootVariable, service.root().c_str(), 1);
    testing_support::HostDouble host;
    host.setBooleanResult("isAppInstalled", false);
    HostSession session(folder.path());
    engine::recording::recordTo(path);
    native_surface::init(1280, 768);
    session.play(kThroughScreens);
    return 0;
  });
  ASSERT_TRUE(recorded.exitedWith(0)) << recorded.describe();

  const Recording recording = load(path);
  // The feed's list and picture came from the stand-in, and the host was asked about the app.
  EXPECT_EQ(count(recording, EntryKind::Http), 2);
  EXPECT_EQ(count(recording, EntryKind::HostAnswer), 1);
  EXPECT_GT(count(recording, EntryKind::TouchMoved), 0);

  const soak::WorkerOutcome replayed = soak::playInChild(recording, true, true);
  ASSERT_FALSE(replayed.failure) << replayed.failure->kind << ": " << replayed.failure->message;
  EXPECT_EQ(replayed.summary.counters.frames, count(recording, EntryKind::Frame));
  EXPECT_GT(replayed.summary.counters.reactionsChecked, 20);  // fingerprints compared

  // The parents' tap moved to where no button is: the first frame after it tells.
  Recording moved = recording;
  long framesBefore = 0;
  long downs = 0;
  for (auto& e : moved.entries) {
    if (e.kind == EntryKind::Frame) ++framesBefore;
    if (e.kind == EntryKind::TouchBegan && ++downs == 3) {
      e.x = 640;
      break;
    }
  }
  for (auto& e : moved.entries) {
    if (e.kind == EntryKind::TouchEnded && e.y == kHeight - kParents.y) e.x = 640;
  }
  const soak::WorkerOutcome diverged = soak::playInChild(moved, true, true);
  ASSERT_TRUE(diverged.failure);
  EXPECT_EQ(diverged.failure->kind, "replay-diverged");
  EXPECT_EQ(diverged.failedAt, framesBefore + 1) << diverged.failure->message;
}

TEST(Recording, AnInjectedCrashReplaysToTheSameFrameAndIsCutDown) {
  engine::HttpClient::instance().shutdown();
  // The fault: the parents' page crashes the game as soon as it runs, here and in every replay.
  engine::Director::setAfterStepHookForTesting([](engine::Scene* running) {
    if (engine::recording::screenName(running) == "StudyTargetLayer") raise(SIGSEGV);
  });
  struct Case {
    const char* name;
    engine::recording::SessionOptions options;
    bool fromRestartPoint;
    size_t groupsLeft;  // the video's end and the parents' tap; after a restart point, the tap
  };
  const Case kCases[] = {
      {"the whole session", {}, false, 2},
      // Kept from the last restart point only: the menu made again after the flashcards.
      {"the last minutes", {4u << 20, 0, 60}, true, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir folder;
    const testing_support::ChildOutcome recorded = testing_support::runInChild([&] {
      testing_support::HostDouble host;
      HostSession session(folder.path());
      engine::recording::setSessionOptions(c.options);
      native_surface::init(1280, 768);
      session.play({{Step::Frames, 0, 0, 0, 0, 3},
                    {Step::VideoEnd, 0, 0, 0, 0, 2},
                    kLearn,
                    {Step::Drag, 900, 400, 300, 420, 20},
                    {Step::Back, 0, 0, 0, 0, 90},
                    {Step::Tap, 640, 60, 0, 0, 10},
                    kParents,
                    {Step::Frames, 0, 0, 0, 0, 60}});
      return 0;
    });
    EXPECT_FALSE(recorded.exitedWith(0)) << recorded.describe();

    const std::string crashFile = onlyFileStartingWith(folder.path(), "crash-");
    ASSERT_FALSE(crashFile.empty());
    const Recording recording = load(crashFile);
    const soak::RecordingSummary summary = soak::summarise(recording);
    ASSERT_TRUE(summary.crashedAfter.has_value());
    EXPECT_EQ(summary.firstFrame > 0, c.fromRestartPoint) << summary.firstFrame;

    const soak::WorkerOutcome replayed = soak::playInChild(recording, true, true);
    ASSERT_TRUE(replayed.failure);
    EXPECT_TRUE(replayed.failure->kind == "crash" || replayed.failure->kind == "sanitizer")
        << replayed.failure->kind << ": " << replayed.failure->message;
    EXPECT_EQ(replayed.frames, *summary.crashedAfter);

    const Recording fewest = soak::minimiseCrash(recording, 4);
    EXPECT_EQ(soak::inputGroups(fewest).size(), c.groupsLeft)
        << engine::recording::recordingText(fewest);
    const soak::WorkerOutcome again = soak::playInChild(fewest, false, true);
    ASSERT_TRUE(again.failure);
    EXPECT_EQ(again.frames, *soak::summarise(fewest).crashedAfter);
  }
  engine::Director::setAfterStepHookForTesting({});
}

}  // namespace
