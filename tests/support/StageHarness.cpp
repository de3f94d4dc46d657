/*
 * Sets up the process-wide engine for one test and drives it by hand. The constructor resets the
 * engine, then plugs in its own renderer, folders, audio backend, clock and random source; the
 * destructor resets it again. Touches go straight to the dispatcher, while time passes only
 * through the director's main loop in fixed steps. Audio and host observers write to one timeline,
 * which keeps the order between the two.
 */
#include "tests/support/StageHarness.h"

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Seams.h"
#include "engine/data/FileWorker.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/director/Director.h"
#include "engine/director/ResetForTests.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace testing_support {

StageHarness::StageHarness()
    : timeline_(std::make_shared<std::vector<std::string>>()),
      clock_(std::make_shared<long>(1767225600)),  // 2026-01-01
      random_(std::make_shared<std::deque<uint32_t>>()) {
  engine::resetForTests();
  engine::Director& director = engine::Director::instance();
  director.setDesignResolution(1280, 768);
  director.setFrameSize(1280, 768);
  auto renderer = engine::Renderer::createOffscreen(1280, 768);
  // Reads back the design size set above, so the director must be set up first. Without a renderer
  // the harness goes on with none.
  if (renderer) renderer->setDesignSize(director.getDesignSize());
  director.setRenderer(std::move(renderer));
  director.setDrawEveryFrame(false);

  engine::Files::instance().setResourceRoot(std::string(OPPOSITES_SOURCE_DIR) + "/Resources/");
  engine::Files::instance().setWritablePath(writable_.path());
  engine::Settings::instance().reloadForTesting();

  auto audio = std::make_unique<engine::RecordingAudioBackend>();
  // Taken before ownership moves to the audio engine below; the pointer is good only while that
  // engine holds this backend.
  audio_ = audio.get();
  // The hooks capture shared copies and not the harness itself, so one that outlives it still has
  // valid data.
  auto timeline = timeline_;
  audio->setObserver([timeline](const engine::AudioCall& call) {
    timeline->push_back("audio " + call.op + (call.path.empty() ? "" : " " + call.path));
  });
  host_.setObserver([timeline](const HostCall& call) {
    std::string line = "host " + call.name;
    if (call.intArg) line += " " + std::to_string(*call.intArg);
    if (call.stringArg) line += " " + *call.stringArg;
    timeline->push_back(line);
  });
  engine::AudioEngine::instance().setBackend(std::move(audio));

  auto clock = clock_;
  engine::seams::setWallClock([clock] { return *clock; });
  auto random = random_;
  engine::seams::setRandom32([random]() -> uint32_t {
    if (random->empty()) return 0;
    uint32_t v = random->front();
    random->pop_front();
    return v;
  });
}

StageHarness::~StageHarness() {
  // Host calls made during the reset then stay off the timeline. Members are destroyed after this
  // body, so the writable folder, log capture and host double still exist while the engine resets.
  host_.setObserver({});
  engine::resetForTests();
}

void StageHarness::run(engine::Scene* scene) {
  engine::Director::instance().runWithScene(scene);
  frame();
}

void StageHarness::advance(double seconds) {
  // Rounded on each call with no remainder carried over: 0.5 s is 30 frames, 0.01 s is 0.6 and
  // becomes 1, 0.005 s is 0.3 and becomes none.
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames; ++i) engine::Director::instance().mainLoop(kFrame);
}

int StageHarness::landFileWork(int maxFrames) {
  engine::FileWorker& worker = engine::FileWorker::instance();
  int frames = 0;
  // A call-back may queue more work, so pending() is asked again after each frame. The limit ends
  // the loop even with work left.
  for (; frames < maxFrames && worker.pending() > 0; ++frames) {
    worker.waitUntilIdle();
    frame();
  }
  return frames;
}

void StageHarness::press(float x, float y, int id) {
  engine::TouchDispatcher::instance().touchBegan(id, engine::Vec2(x, y));
}

void StageHarness::move(float x, float y, int id) {
  engine::TouchDispatcher::instance().touchMoved(id, engine::Vec2(x, y));
}

void StageHarness::release(float x, float y, int id) {
  engine::TouchDispatcher::instance().touchEnded(id, engine::Vec2(x, y));
}

void StageHarness::cancel(float x, float y, int id) {
  engine::TouchDispatcher::instance().touchCancelled(id, engine::Vec2(x, y));
}

// No frame passes between the two touches.
void StageHarness::tap(float x, float y, int id) {
  press(x, y, id);
  release(x, y, id);
}

bool StageHarness::backKey() {
  return engine::Director::instance().keyBack();
}

engine::Scene* StageHarness::scene() const {
  return engine::Director::instance().getRunningScene();
}

engine::Node* StageHarness::layer() const {
  engine::Scene* s = scene();
  if (!s || s->getChildren().empty()) return nullptr;
  return s->getChildren().front();
}

engine::Node* StageHarness::find(std::initializer_list<int> tagPath) const {
  engine::Node* node = layer();
  // An empty path answers the layer itself.
  for (int tag : tagPath) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

// For a box of 100 by 40 the local point (50, 20) is converted to world space. The node must not
// be null.
engine::Vec2 StageHarness::centreOf(const engine::Node* node) const {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::vector<std::string> StageHarness::audioLog() const {
  std::vector<std::string> out;
  for (const auto& call : audio_->calls()) {
    out.push_back(call.path.empty() ? call.op : call.op + " " + call.path);
  }
  return out;
}

void StageHarness::forgetCalls() {
  // Emptied in place, so the observers go on writing to the same vector. The clock and the
  // scripted numbers stay.
  timeline_->clear();
  audio_->clear();
  host_.clear();
  logs_.clear();
}

void StageHarness::scriptRandom(std::initializer_list<uint32_t> values) {
  // Added behind values not yet drawn: {1, 2} and then {3} give 1, 2, 3.
  random_->insert(random_->end(), values.begin(), values.end());
}

bool StageHarness::screenshot(const std::string& pngPath) {
  return engine::Director::instance().screenshot(pngPath);
}

std::string StageHarness::dump() const {
  return engine::Director::instance().dumpScene();
}

}  // namespace testing_support
