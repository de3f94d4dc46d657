#include "tests/soak/GameDriver.h"

#include <jni.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "Classes/app/AppDelegate.h"
#include "Classes/plugins/ads/ServiceAddresses.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/core/Ref.h"
#include "engine/core/Seams.h"
#include "engine/director/Director.h"
#include "engine/input/Keypad.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/render/DecodeQueue.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/soak/Sanitizer.h"
#include "tests/soak/ScreenSurvey.h"
#include "tests/support/StageHarness.h"
#include "tools/standin/StandInService.h"

// The host's native calls, as the Java host makes them (jni/HostNatives.cpp).
extern "C" {
JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(JNIEnv*, jclass);
JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCancleCloseApp(JNIEnv*, jclass);
}

#if defined(OPPOSITES_SOAK_ASAN) || defined(OPPOSITES_SOAK_TSAN)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {
namespace {

constexpr long kStartOfClock = 1767225600;  // 2026-01-01, as the stage harness starts
constexpr int kFramesPerSecond = 60;
// The loading screen shows for 0.6 s; a target without a screen yet is left after this.
constexpr long kLoadingStandInFrames = 42;
// Longer than this on the loading screen, with the game running, is a screen stuck.
constexpr long kLoadingStuckFrames = 150;
constexpr int kBackKeysHome = 4;
// Some buttons are silent on purpose for a moment (a contest's cloud during a lightning flash),
// so a screen is stuck only when this many button taps in a row, over this long, draw nothing.
constexpr int kSilentTapsStuck = 10;
constexpr long kSilentFramesStuck = 5 * 60;
constexpr int kFramesPerBackKey = 60;
constexpr int kSettleFrames = 180;
constexpr int kSettleAttempts = 3;
// The first visit of each screen raises the heap for good (decoders, font caches, the
// allocator's own tables), so the resident size means something only against a baseline taken
// after this many events.
constexpr long kResidentWarmUpEvents = 1000;

// Screens the game may show; anything else running is a fault.
constexpr const char* kKnownScreens[] = {
    "LoadingLayer",
    "VXMainScene",
    "StudyTargetLayer",
    "PlayerTVEnd",
    "BigAndSmallFlashcardLayer",
    "ListenGameScene",
    "TreeAndSandLayer",
    "TallShortLayer",
    "BigSmallLayer",
    "FatThinLayer",
};

bool isKnownScreen(const std::string& name) {
  return std::any_of(std::begin(kKnownScreens), std::end(kKnownScreens),
                     [&name](const char* known) { return name == known; });
}

std::string screenOf(engine::Scene* scene) {
  if (!scene) return "";
  if (dynamic_cast<LoadingLayer*>(scene)) return "LoadingLayer";
  if (scene->getChildren().empty()) return scene->typeName();
  return scene->getChildren().front()->typeName();
}

void mix(uint64_t& digest, const std::string& text) {
  for (unsigned char c : text) {
    digest ^= c;
    digest *= 1099511628211ull;
  }
  digest ^= 0xFF;
  digest *= 1099511628211ull;
}

// What the process holds: its resident size; under a sanitizer the bytes the program has
// allocated instead, since there the resident size also counts the sanitizer's own records (the
// stack of every allocation site ever seen, freed blocks held back, the shadow of every address
// touched), which only grow.
#if defined(OPPOSITES_SOAK_ASAN) || defined(OPPOSITES_SOAK_TSAN)
constexpr const char* kHeldMeasure = "allocated-kB";
long heldKilobytes() {
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
constexpr const char* kHeldMeasure = "resident-kB";
long heldKilobytes() {
  // Pages the allocator has freed but not yet handed back depend on which thread freed what
  // and when, so a replay would read a different size from the run it plays: handed back
  // first, the resident size is what the game really holds.
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
#endif

engine::Vec2 between(engine::Vec2 from, engine::Vec2 to, int step, int steps) {
  const float t = static_cast<float>(step) / static_cast<float>(steps);
  return engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

}  // namespace

std::string MemoryReading::describe() const {
  char text[256];
  std::snprintf(text, sizeof text,
                "%zu objects, %zu textures, %zu frames, %zu touch and %zu back-key handlers, "
                "%zu scenes, %ld %s",
                liveObjects, textures, spriteFrames, touchHandlers, backKeyHandlers, sceneStack,
                heldKb, kHeldMeasure);
  return text;
}

MemoryReading readMemory() {
  // Pictures a screen asked for ahead go on decoding after it went, in wall-clock time, while the
  // driver's frames run far faster than the game's 60 a second (under a sanitizer, one large
  // picture outlasts the whole way home): at rest, the reading holds what the game keeps, not how
  // far the workers got.
  engine::DecodeQueue::instance().waitUntilIdle();
  MemoryReading reading;
  reading.liveObjects = engine::Ref::liveObjects();
  reading.textures = engine::TextureCache::instance().size();
  reading.spriteFrames = engine::SpriteFrameCache::instance().size();
  reading.touchHandlers = engine::TouchDispatcher::instance().handlerCount();
  reading.backKeyHandlers = engine::KeypadDispatcher::instance().size();
  reading.sceneStack = engine::Director::instance().sceneStackSize();
  reading.heldKb = heldKilobytes();
  return reading;
}

// ---------------------------------------------------------------------------------------------
// Set-up

GameDriver::GameDriver(uint64_t seed)
    : service_(std::make_unique<standin::StandInService>()),
      stage_(std::make_unique<testing_support::StageHarness>()) {
  // The recommendation feed asks the stand-in of the maker's service, never the real one.
  setenv(service_addresses::kRootVariable, service_->root().c_str(), 1);
  previousLog_ = engine::setLogSink([this](const std::string& line) { onLog(line); });
  auto random = std::make_shared<Random>(seed ^ 0x5EEDC0FFEEull);
  engine::seams::setRandom32([random] { return static_cast<uint32_t>(random->next() >> 32); });

  // Which targets have a screen yet: built once and thrown away, before anything runs.
  for (int target = kTargetMainMenu; target <= kTargetSeaAndBeach; ++target) {
    engine::RefPtr<engine::Scene> built(buildTargetScene(static_cast<TargetScenes>(target)));
    routes_[target] = built != nullptr;
    // Never shown: what its build started (its buttons' wobbles) holds its nodes until stopped.
    if (built) built->cleanup();
    if (!routes_[target])
      routesToCome_ += (routesToCome_.empty() ? "" : " ") + std::to_string(target);
  }
  engine::AutoreleasePool::instance().drain();
  engine::TextureCache::instance().removeUnusedTextures();
  missingLine_.clear();

  app_ = std::make_unique<AppDelegate>();
  app_->applicationDidFinishLaunching();
  // The feed hands its request to the HTTP client from a thread of its own: once it has, every
  // frame waits for the answers in flight, so they land on the same frame in every replay.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (engine::HttpClient::instance().inFlight() == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  frames(2);
  endVideo();  // the intro
  frames(2);
  takeCalls();
}

GameDriver::~GameDriver() {
  // A video still waiting holds its scene: hand it to the stage so that it goes with it.
  if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
  app_.reset();
  stage_.reset();
  service_.reset();
  engine::setLogSink(std::move(previousLog_));
}

// ---------------------------------------------------------------------------------------------
// Time

void GameDriver::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void GameDriver::frame() {
  // Responses are dispatched at the first frame after they arrive; waiting for every transfer
  // in flight first makes that frame the same on every replay.
  engine::HttpClient& http = engine::HttpClient::instance();
  if (size_t inFlight = http.inFlight()) http.waitForQueued(inFlight, 30);
  ++clockFrames_;
  if (clockFrames_ % kFramesPerSecond == 0) {
    stage_->setWallClock(kStartOfClock + clockFrames_ / kFramesPerSecond);
  }
  engine::Director::instance().mainLoop(testing_support::StageHarness::kFrame);
  ++counters_.frames;
  afterFrame();
}

void GameDriver::afterFrame() {
  engine::Director& director = engine::Director::instance();
  engine::Scene* scene = director.getRunningScene();
  if (scene != lastScene_) {
    lastScene_ = scene;
    lastScreen_ = screenOf(scene);
    loadingFrames_ = 0;
    silentButtonTaps_ = 0;
    ++counters_.screenChanges;
    mix(digest_, "screen " + lastScreen_);
    if (!scene) {
      note({"no-screen", "no scene runs"});
    } else if (!isKnownScreen(lastScreen_)) {
      note(
          {"unknown-screen", "the running scene is " + lastScreen_ + ", not a screen of the game"});
    }
  }
  auto* loading = dynamic_cast<LoadingLayer*>(scene);
  if (loading && director.isAnimating() && !director.isPaused() &&
      !director.hasPendingSceneChange()) {
    ++loadingFrames_;
    const int target = loading->targetScene;
    const bool routed =
        target >= kTargetMainMenu && target <= kTargetSeaAndBeach && routes_[target];
    if (!routed && loadingFrames_ == kLoadingStandInFrames) {
      // A screen still to come: the child is taken back to the menu instead.
      ++counters_.standIns;
      director.replaceScene(buildTargetScene(kTargetMainMenu));
    } else if (loadingFrames_ == kLoadingStuckFrames) {
      note({"stuck", "the loading screen for target " + std::to_string(target) + " stayed " +
                         std::to_string(kLoadingStuckFrames / kFramesPerSecond) + "+ s"});
    }
  }
}

// Folds the calls the game made into the digest and forgets them, so a long run keeps none.
void GameDriver::takeCalls() {
  for (const std::string& line : stage_->timeline()) {
    mix(digest_, line);
    if (line == "host sendMSG_ColoseAPPDialog") {
      dialogOpen_ = true;
      ++counters_.dialogs;
    }
    if (line.rfind("host sendMSG_PlayVedio", 0) == 0) ++counters_.videos;
  }
  stage_->forgetCalls();
}

// ---------------------------------------------------------------------------------------------
// Events

void GameDriver::press(engine::Vec2 p, int finger) {
  stage_->press(p.x, p.y, finger);
}

void GameDriver::move(engine::Vec2 p, int finger) {
  stage_->move(p.x, p.y, finger);
}

void GameDriver::release(engine::Vec2 p, int finger) {
  stage_->release(p.x, p.y, finger);
}

std::optional<Failure> GameDriver::play(const Event& e) {
  failure_.reset();
  ++counters_.events;
  switch (e.kind) {
    case EventKind::Tap:
    case EventKind::Drag:
    case EventKind::TwoFingers:
    case EventKind::LongPress:
      if (auto stuck = touch(e)) note(*stuck);
      break;
    case EventKind::Back:
      ++counters_.backKeys;
      stage_->backKey();
      break;
    case EventKind::Background:
      app_->applicationDidEnterBackground();
      frames(e.hold);
      app_->applicationWillEnterForeground();
      break;
    case EventKind::VideoEnd:
      endVideo();
      break;
    case EventKind::DialogCancel:
      cancelDialog();
      break;
    case EventKind::Wait:
      break;
    case EventKind::Home:
      if (auto lost = goHome()) note(*lost);
      break;
    case EventKind::Baseline:
    case EventKind::Compare:
      if (auto grown = checkMemory(e.kind == EventKind::Baseline)) note(*grown);
      break;
  }
  frames(e.after);
  takeCalls();
  if (!engine::Director::instance().getRunningScene()) note({"no-screen", "no scene runs"});
  std::lock_guard<std::mutex> lock(logMutex_);
  if (!missingLine_.empty()) note({"missing-asset", missingLine_});
  return failure_;
}

std::optional<Failure> GameDriver::touch(const Event& e) {
  switch (e.kind) {
    case EventKind::Tap: {
      // A clean tap on a live button is answered at once: a sound, a host call or a new screen.
      const bool button = menuItemAt(e.a);
      const size_t callsBefore = stage_->timeline().size();
      press(e.a, 0);
      release(e.a, 0);
      if (!button) break;
      ++counters_.reactionsChecked;
      const bool answered = stage_->timeline().size() > callsBefore ||
                            engine::Director::instance().hasPendingSceneChange();
      if (answered) {
        silentButtonTaps_ = 0;
        break;
      }
      if (silentButtonTaps_++ == 0) firstSilentTapFrame_ = clockFrames_;
      if (silentButtonTaps_ >= kSilentTapsStuck &&
          clockFrames_ - firstSilentTapFrame_ >= kSilentFramesStuck) {
        char where[64];
        std::snprintf(where, sizeof where, "(%.2f, %.2f)", e.a.x, e.a.y);
        return Failure{"stuck", lastScreen_ + " answered none of " +
                                    std::to_string(silentButtonTaps_) + " button taps in " +
                                    std::to_string((clockFrames_ - firstSilentTapFrame_) / 60) +
                                    " s, the last at " + where};
      }
      break;
    }
    case EventKind::Drag:
      press(e.a, 0);
      for (int step = 1; step <= e.steps; ++step) {
        frames(e.hold);
        move(between(e.a, e.b, step, e.steps), 0);
      }
      frames(e.hold);
      if (e.variant == 1) {
        stage_->cancel(e.b.x, e.b.y, 0);
      } else {
        release(e.b, 0);
      }
      break;
    case EventKind::TwoFingers:
      press(e.a, 0);
      press(e.c, 1);
      for (int step = 1; step <= e.steps; ++step) {
        frames(e.hold);
        move(between(e.a, e.b, step, e.steps), 0);
        move(between(e.c, e.d, step, e.steps), 1);
      }
      frames(e.hold);
      if (e.variant == 1) {
        release(e.d, 1);
        release(e.b, 0);
      } else {
        release(e.b, 0);
        release(e.d, 1);
      }
      break;
    case EventKind::LongPress:
      press(e.a, 0);
      frames(e.hold);
      release(e.a, 0);
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Whether a tap at `p` would land on an item of a live menu, as the menu itself would judge.
bool GameDriver::menuItemAt(engine::Vec2 p) const {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene || engine::Director::instance().hasPendingSceneChange()) return false;
  bool hit = false;
  forEachNode(scene, [&](engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    auto* menu = item ? dynamic_cast<engine::Menu*>(item->getParent()) : nullptr;
    // A menu turned off keeps drawing but has no touch handler: its items are not buttons then.
    if (!menu || !menu->isEnabled() || !menu->isRunning() || !item->isEnabled() ||
        !engine::TouchDispatcher::instance().isRegistered(menu)) {
      return;
    }
    for (const engine::Node* n = item; n; n = n->getParent()) {
      if (!n->isVisible()) return;
    }
    if (item->rect().containsPoint(menu->convertToNodeSpace(p))) hit = true;
  });
  return hit;
}

void GameDriver::endVideo() {
  Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(nullptr, nullptr);
}

void GameDriver::cancelDialog() {
  Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCancleCloseApp(nullptr, nullptr);
  dialogOpen_ = false;
}

// ---------------------------------------------------------------------------------------------
// Probes

std::optional<Failure> GameDriver::goHome() {
  int backKeys = 0;
  // Bounded: each pass either ends a video, answers the dialog, waits out a loading screen or
  // spends one of the few back keys allowed.
  for (int pass = 0; pass < 3 * kBackKeysHome + 6; ++pass) {
    takeCalls();
    if (ANDROIDPlayMovie::sharePlayer()) {
      endVideo();
      frames(2);
      continue;
    }
    if (dialogOpen_) {
      cancelDialog();
      frames(2);
      continue;
    }
    if (engine::Director::instance().hasPendingSceneChange() || lastScreen_ == "LoadingLayer") {
      frames(kFramesPerBackKey / 2);
      continue;
    }
    if (lastScreen_ == "VXMainScene") return std::nullopt;
    if (backKeys == kBackKeysHome) break;
    ++backKeys;
    ++counters_.backKeys;
    stage_->backKey();
    frames(kFramesPerBackKey);
  }
  return Failure{"home-unreachable", "the main menu was not reached with " +
                                         std::to_string(kBackKeysHome) + " back keys from " +
                                         lastScreen_};
}

std::optional<Failure> GameDriver::settleAtHome() {
  // What the child set going just before may still act while the game settles (the television
  // asks for its video a tenth of a second after the finger lifts): home again until the menu
  // stands alone, with nothing waiting.
  for (int attempt = 0; attempt < kSettleAttempts; ++attempt) {
    if (auto lost = goHome()) return lost;
    frames(kSettleFrames);
    takeCalls();
    if (!ANDROIDPlayMovie::sharePlayer() && !dialogOpen_ &&
        !engine::Director::instance().hasPendingSceneChange() && lastScreen_ == "VXMainScene") {
      return std::nullopt;
    }
  }
  return Failure{"home-unsettled", "the main menu did not stay still for " +
                                       std::to_string(kSettleFrames / kFramesPerSecond) +
                                       " s after " + std::to_string(kSettleAttempts) +
                                       " ways home; it is at " + lastScreen_};
}

std::optional<Failure> GameDriver::checkMemory(bool baseline) {
  if (auto unsettled = settleAtHome()) return unsettled;
  const MemoryReading now = readMemory();
  if (baseline || !baseline_) {
    baseline_ = now;
    baselineEvents_ = counters_.events;
    return std::nullopt;
  }
  const bool warm = baselineEvents_ >= kResidentWarmUpEvents;
  const MemoryReading& base = *baseline_;
  // Each measure that grew, most telling first: the first one names the failure, so that
  // minimising keeps that growth and not some other.
  struct Measure {
    const char* name;
    double then, later, slack;
  };
  const Measure kMeasures[] = {
      {"scenes", double(base.sceneStack), double(now.sceneStack), 0},
      {"live-objects", double(base.liveObjects), double(now.liveObjects),
       std::max(64.0, base.liveObjects * 0.02)},
      {"textures", double(base.textures), double(now.textures), 2},
      {"sprite-frames", double(base.spriteFrames), double(now.spriteFrames), 0},
      {"touch-handlers", double(base.touchHandlers), double(now.touchHandlers), 0},
      {"back-key-handlers", double(base.backKeyHandlers), double(now.backKeyHandlers), 0},
      {kHeldMeasure, double(base.heldKb), double(now.heldKb), warm ? base.heldKb * 0.05 : HUGE_VAL},
  };
  std::string kind;
  std::string grown;
  for (const Measure& m : kMeasures) {
    if (m.later <= m.then + m.slack) continue;
    if (kind.empty()) kind = std::string("memory-") + m.name;
    char text[128];
    std::snprintf(text, sizeof text, "%s %.0f -> %.0f; ", m.name, m.then, m.later);
    grown += text;
  }
  if (kind.empty()) return std::nullopt;
  return Failure{
      kind, "memory grew since the baseline: " + grown + "(baseline: " + base.describe() + ")"};
}

// ---------------------------------------------------------------------------------------------
// Bookkeeping

void GameDriver::note(Failure failure) {
  if (!failure_) failure_ = std::move(failure);
}

void GameDriver::onLog(const std::string& line) {
  if (line.find("missing") == std::string::npos) return;
  std::lock_guard<std::mutex> lock(logMutex_);
  if (missingLine_.empty()) missingLine_ = line;
}

GameView GameDriver::view() const {
  GameView view;
  view.targets = surveyTargets(engine::Director::instance().getRunningScene());
  view.videoPending = ANDROIDPlayMovie::sharePlayer() != nullptr;
  view.dialogOpen = dialogOpen_;
  return view;
}

std::string GameDriver::screen() const {
  return lastScreen_;
}

std::string GameDriver::fingerprint() const {
  char text[96];
  std::snprintf(text, sizeof text, "f=%ld h=%016llx", clockFrames_,
                static_cast<unsigned long long>(digest_));
  return std::string(text) + " s=" + lastScreen_;
}

}  // namespace soak
