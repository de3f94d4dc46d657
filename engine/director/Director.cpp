#include "engine/director/Director.h"

#include <chrono>

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/data/FileWorker.h"
#include "engine/director/Recorder.h"
#include "engine/input/Keypad.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/StageSize.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Director& Director::instance() {
  static Director* director = new Director();  // never destroyed: see reset()
  return *director;
}

Director::Director() = default;

// ---- Stage ----

void Director::setDesignResolution(float width, float height) {
  designSize_ = Size(width, height);
  setStageDesignSize(designSize_);
}

void Director::setFrameSize(int width, int height) {
  frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
}

Vec2 Director::windowToDesign(Vec2 pixels) const {
  if (frameSize_.width <= 0 || frameSize_.height <= 0) return pixels;
  return Vec2(pixels.x * designSize_.width / frameSize_.width,
              designSize_.height - pixels.y * designSize_.height / frameSize_.height);
}

// ---- Scenes ----

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  bool hasScene = !stack_.empty();
  for (const auto& p : pending_) hasScene = hasScene || p.change != Change::Pop;
  pending_.push_back({hasScene ? Change::Push : Change::Run, RefPtr<Scene>(scene)});
}

void Director::pushScene(Scene* scene) {
  if (scene) pending_.push_back({Change::Push, RefPtr<Scene>(scene)});
}

void Director::replaceScene(Scene* scene) {
  if (scene) pending_.push_back({Change::Replace, RefPtr<Scene>(scene)});
}

void Director::popScene() {
  pending_.push_back({Change::Pop, RefPtr<Scene>()});
}

void Director::popToRootScene() {
  pending_.push_back({Change::PopToRoot, RefPtr<Scene>()});
}

Scene* Director::getRunningScene() const {
  return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::applySceneChanges() {
  // Changes requested while these are applied (from onEnter, say) wait for the next frame.
  std::vector<PendingChange> changes;
  changes.swap(pending_);
  if (Scene* old = getRunningScene(); old && old->isRunning()) old->onExit();
  bool removedScene = false;
  for (PendingChange& p : changes) {
    if (p.change == Change::PopToRoot) {
      while (stack_.size() > 1) {
        removedScene = true;
        RefPtr<Scene> victim = stack_.back();
        stack_.pop_back();
        victim->cleanup();
      }
      continue;
    }
    if (p.change == Change::Replace || p.change == Change::Pop) {
      if (!stack_.empty()) {
        removedScene = true;
        RefPtr<Scene> victim = stack_.back();
        stack_.pop_back();
        victim->cleanup();
      }
      if (p.change == Change::Pop && stack_.empty()) endRequested_ = true;
    }
    if (p.change != Change::Pop) stack_.push_back(p.scene);
  }
  changes.clear();  // frees scenes replaced again before they ever ran (cleaned up above)
  // Only the scene left on top enters: one replaced again in the same frame never runs.
  if (Scene* top = getRunningScene(); top && !top->isRunning()) {
    RefPtr<Scene> keep(top);
    top->onEnter();
    top->onEnterTransitionDidFinish();
  }
  // Screens never purge: the textures only the old scene used go now, once the new one has
  // entered (and taken what it shows) and before its first frame makes its renderer copies, so
  // the two screens' pictures are never whole at once; and again at the end of this frame, once
  // the pool has let go of what was made for it in this frame too (a page turned by a touch in
  // the same frame as the one that left the screen).
  if (removedScene) {
    ImagePrefetch::decodeAgainWhatOnlyLeasesHold();
    TextureCache::instance().removeUnusedTextures();
    AudioEngine::instance().forgetIdleEffects();
    purgeAfterDrain_ = true;
  }
}

// ---- Main loop ----

void Director::pause() {
  paused_ = true;
}

void Director::resume() {
  paused_ = false;
}

bool Director::mainLoop(double dt) {
  // Every frame is recorded, also one that steps nothing or ends the game.
  recording::frameBegins(dt);
  const bool going = runFrame(dt);
  recording::frameEnded(going);
  return going;
}

bool Director::runFrame(double dt) {
  if (ended_) return false;
  if (endRequested_) {
    purge();
    return false;
  }
  if (animating_) step(dt);
  if (endRequested_) {
    purge();
    return false;
  }
  return true;
}

namespace {
std::function<void(Scene*)>& afterStepHook() {
  static std::function<void(Scene*)> hook;
  return hook;
}
}  // namespace

void Director::setAfterStepHookForTesting(std::function<void(Scene*)> hook) {
  afterStepHook() = std::move(hook);
}

void Director::step(double dt) {
  const auto frameStart = std::chrono::steady_clock::now();
  ActionManager::instance().beginFrame();  // what this frame runs waits for the next one
  HttpClient::instance().dispatchResponses();
  FileWorker::instance().dispatchFinished();
  if (!pending_.empty()) applySceneChanges();
  if (!paused_) {
    Scheduler::instance().update(dt);
    ActionManager::instance().update(dt);
    totalTime_ += dt;
  }
  if (afterStepHook()) afterStepHook()(getRunningScene());
  if (drawEveryFrame_) {
    drawScene();
    // With this frame drawn, what is left of its budget (half the frame) goes to making the
    // renderer copy of a picture on its way, or a band of it, so the frame that first shows it
    // (a screen's entry, a celebration) does not make them all at once, and no frame grows past
    // its budget by it. Waiting for the display to show the frame is not being busy.
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - frameStart;
    const double budget = preparingBudget_ < 0 ? animationInterval_ / 2 : preparingBudget_;
    const double left =
        budget - (spent.count() - (renderer_ ? renderer_->lastPresentSeconds() : 0));
    if (renderer_ && left > 0) {
      TextureCache::instance().prepareAhead(renderer_->sdlRenderer(), renderer_->textureFilter(),
                                            left);
    }
    // Half a second apart, a look at the frame just drawn: pictures no look has seen on the
    // output for three seconds go back to waiting packed (a level's sheet once the level is over,
    // a background swapped away). Looking only now and then keeps every draw as cheap as it was.
    constexpr uint64_t kIdleCheckFrames = 30, kIdleLooks = 6;
    if (renderer_ && frames_ % kIdleCheckFrames == 0) {
      renderer_->markTexturesInUse();
      TextureCache::instance().packIdle(kIdleLooks);
    }
  }
  AutoreleasePool::instance().drain();
  if (purgeAfterDrain_) {
    purgeAfterDrain_ = false;
    TextureCache::instance().removeUnusedTextures();
  }
  ++frames_;
}

bool Director::onStack(const Scene* scene) const {
  for (const RefPtr<Scene>& s : stack_) {
    if (s.get() == scene) return true;
  }
  return false;
}

void Director::dropScenes() {
  // Pending scenes never ran. Actions and timers started while they were built hold their nodes:
  // stop them, or the scenes (and what their screens loaded) would never be freed.
  std::vector<PendingChange> pending;
  pending.swap(pending_);
  for (PendingChange& p : pending) {
    if (p.scene && !p.scene->isRunning() && !onStack(p.scene.get())) p.scene->cleanup();
  }
  pending.clear();
  while (!stack_.empty()) {
    RefPtr<Scene> scene = stack_.back();
    stack_.pop_back();
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
  }
  AutoreleasePool::instance().drain();
}

void Director::purge() {
  dropScenes();
  // Files queued for writing land before the game goes (their call-backs no longer run).
  FileWorker::instance().waitUntilIdle();
  endRequested_ = false;
  ended_ = true;
}

// ---- Drawing ----

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = std::move(renderer);
  // A screen's build that waits for a decode makes the renderer copies of the pictures it took
  // meanwhile, which its first frame would make otherwise (the launch's first frame, a screen's
  // entry). The director lives as long as the process.
  TextureCache::instance().setWhileWaiting([this] {
    return renderer_ && TextureCache::instance().prepareWhileWaiting(renderer_->sdlRenderer(),
                                                                     renderer_->textureFilter());
  });
}

void Director::drawScene() {
  if (!renderer_) return;
  renderer_->beginFrame();
  if (Scene* scene = getRunningScene()) scene->visit(*renderer_, Affine(), 255);
  renderer_->endFrame();
  TextureCache::instance().frameDrawn();
}

bool Director::screenshot(const std::string& pngPath) {
  if (!renderer_) {
    log("screenshot: no renderer");
    return false;
  }
  // A window shows its last frame but need not keep it in the buffer that is read back: a
  // window draws the frame again for its picture.
  if (!drawEveryFrame_ || renderer_->window()) {
    renderer_->invalidate();
    drawScene();
  }
  return renderer_->screenshot(pngPath);
}

void Director::reloadDrawingState() {
  Texture::dropRendererCopies(nullptr);
  if (renderer_) renderer_->invalidate();
}

// ---- Platform surface ----

bool Director::openSurface(int width, int height, const std::string& title) {
  setFrameSize(width, height);
  std::unique_ptr<Renderer> renderer = platform::openSurface(width, height, title);
  if (!renderer) return false;
  renderer->setDesignSize(designSize_);
  setRenderer(std::move(renderer));
  // Offscreen frames draw only on request: software drawing of a full scene costs tens of ms.
  setDrawEveryFrame(platform::surfaceKind() == platform::SurfaceKind::Window);
  return true;
}

void Director::closeSurface() {
  setRenderer(nullptr);
  platform::closeSurface();
}

bool Director::pumpPlatformEvents() {
  if (renderer_) renderer_->setDesignSize(designSize_);
  std::vector<platform::InputEvent> events;
  platform::pollEvents(events);
  bool keepGoing = true;
  using Type = platform::InputEvent::Type;
  for (const platform::InputEvent& e : events) {
    switch (e.type) {
      case Type::TouchBegan:
        touchBegan(e.id, e.x, e.y);
        break;
      case Type::TouchMoved:
        touchMoved(e.id, e.x, e.y);
        break;
      case Type::TouchEnded:
        touchEnded(e.id, e.x, e.y);
        break;
      case Type::TouchCancelled:
        touchCancelled(e.id, e.x, e.y);
        break;
      case Type::Back:
        keyBack();
        break;
      case Type::Resized:
        recording::resized(static_cast<int>(e.x), static_cast<int>(e.y));
        setFrameSize(static_cast<int>(e.x), static_cast<int>(e.y));
        if (renderer_) renderer_->invalidate();
        break;
      case Type::Exposed:
        if (renderer_) renderer_->invalidate();
        break;
      case Type::Quit:
        recording::input(recording::EntryKind::Quit);
        keepGoing = false;
        break;
    }
  }
  return keepGoing;
}

// ---- Input ----

void Director::touchBegan(int id, float x, float y) {
  recording::input(recording::EntryKind::TouchBegan, id, x, y);
  TouchDispatcher::instance().touchBegan(id, windowToDesign(Vec2(x, y)));
}

void Director::touchMoved(int id, float x, float y) {
  recording::input(recording::EntryKind::TouchMoved, id, x, y);
  TouchDispatcher::instance().touchMoved(id, windowToDesign(Vec2(x, y)));
}

void Director::touchEnded(int id, float x, float y) {
  recording::input(recording::EntryKind::TouchEnded, id, x, y);
  TouchDispatcher::instance().touchEnded(id, windowToDesign(Vec2(x, y)));
}

void Director::touchCancelled(int id, float x, float y) {
  recording::input(recording::EntryKind::TouchCancelled, id, x, y);
  TouchDispatcher::instance().touchCancelled(id, windowToDesign(Vec2(x, y)));
}

bool Director::keyBack() {
  recording::input(recording::EntryKind::Back);
  return KeypadDispatcher::instance().dispatchBack();
}

std::string Director::dumpScene() const {
  return SceneWriter::dump(getRunningScene());
}

void Director::reset() {
  dropScenes();
  ActionManager::instance().reset();
  Scheduler::instance().reset();
  TouchDispatcher::instance().removeAllDelegates();
  KeypadDispatcher::instance().removeAll();
  AutoreleasePool::instance().drain();
  SpriteFrameCache::instance().removeAllSpriteFrames();
  TextureCache::instance().removeAllTextures();
  paused_ = false;
  animating_ = true;
  endRequested_ = false;
  ended_ = false;
  purgeAfterDrain_ = false;
  frames_ = 0;
  totalTime_ = 0;
  designSize_ = Size(1280, 768);
  setStageDesignSize(designSize_);
}

}  // namespace engine
