// The whole game on the stage harness, driven one event at a time by a monkey run, with the
// run's invariants checked as it goes: no unknown screen, no "missing" asset line, the main menu
// a few back keys away, memory flat between the baseline and every comparison, no screen stuck.
// Crashes and sanitizer reports end the process; the run's parent sees those.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tests/soak/EventSource.h"
#include "tests/soak/SoakEvent.h"

class AppDelegate;
namespace engine {
class Scene;
}
namespace testing_support {
class StageHarness;
}
namespace standin {
class StandInService;
}

namespace soak {

struct Failure {
  std::string kind;  // what broke: the part that replays must reproduce
  std::string message;
};

// What a long run must not accumulate, read at the main menu once it has settled.
struct MemoryReading {
  size_t liveObjects = 0;
  size_t textures = 0;
  size_t spriteFrames = 0;
  size_t touchHandlers = 0;
  size_t backKeyHandlers = 0;
  size_t sceneStack = 0;
  long heldKb = 0;  // resident size (allocated bytes under a sanitizer)

  std::string describe() const;
};
// Read once the decode workers are at rest.
MemoryReading readMemory();

struct DriverCounters {
  long events = 0;
  long frames = 0;
  long screenChanges = 0;
  long videos = 0;
  long dialogs = 0;
  long backKeys = 0;
  long reactionsChecked = 0;
  long standIns = 0;  // loading screens whose target has no screen yet
};

class GameDriver {
 public:
  // Builds the stage, launches the game and lets the intro video end. `seed` feeds the random
  // source the contests draw from, so that a replay draws the same numbers.
  explicit GameDriver(uint64_t seed);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Plays one event and the frames after it; the first invariant that broke, if one did.
  std::optional<Failure> play(const Event& event);
  GameView view() const;
  // Frames run, the screen now and a digest of every audio and host call so far: equal for two
  // runs of the same events exactly when they went the same way.
  std::string fingerprint() const;
  std::string screen() const;
  const DriverCounters& counters() const { return counters_; }
  // Screens the route table cannot build yet (targets 1 to 5), such as "3 4 5".
  const std::string& routesToCome() const { return routesToCome_; }

 private:
  void frames(int count);
  void frame();
  void afterFrame();
  void takeCalls();
  void press(engine::Vec2 p, int finger);
  void move(engine::Vec2 p, int finger);
  void release(engine::Vec2 p, int finger);
  bool menuItemAt(engine::Vec2 p) const;
  std::optional<Failure> touch(const Event& event);
  std::optional<Failure> goHome();
  std::optional<Failure> settleAtHome();
  std::optional<Failure> checkMemory(bool baseline);
  void endVideo();
  void cancelDialog();
  void note(Failure failure);
  void onLog(const std::string& line);

  std::unique_ptr<standin::StandInService> service_;
  std::unique_ptr<testing_support::StageHarness> stage_;
  std::unique_ptr<AppDelegate> app_;
  engine::LogSink previousLog_;
  std::mutex logMutex_;
  std::string missingLine_;

  std::optional<Failure> failure_;  // the first one of the event being played
  DriverCounters counters_;
  uint64_t digest_ = 1469598103934665603ull;
  long clockFrames_ = 0;
  long loadingFrames_ = 0;
  int silentButtonTaps_ = 0;  // button taps in a row on this screen that drew no answer
  long firstSilentTapFrame_ = 0;
  const engine::Scene* lastScene_ = nullptr;
  std::string lastScreen_;
  bool dialogOpen_ = false;
  bool routes_[6] = {};
  std::string routesToCome_;
  std::optional<MemoryReading> baseline_;
  long baselineEvents_ = 0;  // events played when the baseline was taken
};

}  // namespace soak
