// Director: the stage (design size, window size), the scene stack and the frame step.
//
// One frame, step(dt):
//   1. deliver queued HTTP responses, then the call-backs of finished file writes;
//   2. apply pending scene changes (the old scene exits; a replaced one is cleaned up and freed);
//   3. timers, then actions (skipped while paused); an action run anywhere in this frame, a
//      timer's tick included, gets its first step in the next one;
//   4. draw (every frame with a window; only on screenshot() when headless);
//   5. drain the auto-release pool.
// Input is dispatched between frames, as it arrives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Scene;
class Renderer;

class Director {
 public:
  static Director& instance();

  // ---- Stage ----
  // Exact fit: the design area is stretched over the whole frame on both axes.
  void setDesignResolution(float width, float height);
  Size getDesignSize() const { return designSize_; }
  Size getWinSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return Vec2(); }
  // The drawing surface in pixels.
  void setFrameSize(int width, int height);
  Size getFrameSize() const { return frameSize_; }
  Vec2 windowToDesign(Vec2 pixels) const;  // pixels with y down to design units with y up
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }

  // ---- Scenes (changes apply at the start of the next frame) ----
  // The first scene; when a scene already runs (or is about to), pushes above it.
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  // Replaces the top of the stack; the old scene exits, is cleaned up and freed. A scene that is
  // replaced again before it ever ran is cleaned up and freed too.
  void replaceScene(Scene* scene);
  // Removes the top scene; the one below enters again. Ending the last one ends the main loop.
  void popScene();
  // Removes every scene above the bottom one (they are cleaned up and freed); a replaceScene()
  // right after it leaves the new scene alone on the stack.
  void popToRootScene();
  Scene* getRunningScene() const;
  size_t sceneStackSize() const { return stack_.size(); }
  bool hasPendingSceneChange() const { return !pending_.empty(); }

  // ---- Main loop ----
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Ends the main loop at the next frame: the scenes exit and are freed.
  void end() { endRequested_ = true; }
  bool isMainLoopRunning() const { return !ended_; }
  // What the platform calls once per frame: a step unless animation is stopped; answers false
  // once the main loop has ended.
  bool mainLoop(double dt);
  void step(double dt);
  uint64_t frameCount() const { return frames_; }
  double totalTime() const { return totalTime_; }

  // ---- Drawing ----
  void setRenderer(std::unique_ptr<Renderer> renderer);
  Renderer* renderer() const { return renderer_.get(); }
  void setDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
  // A drawn frame that took less than this (seconds; negative: half the animation interval)
  // spends what is left of it making a picture on its way ready to draw, or a band of one
  // (TextureCache::prepareAhead).
  void setPreparingBudget(double seconds) { preparingBudget_ = seconds; }
  // Draws the running scene now and writes it as a PNG.
  bool screenshot(const std::string& pngPath);
  // Drawing context lost: renderer copies of textures are rebuilt on next use.
  void reloadDrawingState();

  // ---- Platform surface ----
  // Opens the platform's drawing surface at this frame size and draws on it (every frame in a
  // window; only on screenshot() offscreen). Answers false when no surface can be made.
  bool openSurface(int width, int height, const std::string& title);
  void closeSurface();
  // Delivers the platform's pending input events. Answers false after a quit request.
  bool pumpPlatformEvents();

  // ---- Input, in window pixels (y down) ----
  void touchBegan(int id, float x, float y);
  void touchMoved(int id, float x, float y);
  void touchEnded(int id, float x, float y);
  void touchCancelled(int id, float x, float y);
  bool keyBack();

  // Scene tree of the running scene as JSON ({"scene": null} without one).
  std::string dumpScene() const;

  // Drops every scene, action, timer, handler and cached object (tests, shutdown).
  void reset();

  // Tests only: runs after the timers and actions of every step, with the running scene (a fault
  // injected on purpose). It outlives reset(), so a child process replaying a recording keeps it;
  // the test that sets it clears it.
  static void setAfterStepHookForTesting(std::function<void(Scene*)> hook);

 private:
  Director();
  enum class Change { Run, Push, Replace, Pop, PopToRoot };
  struct PendingChange {
    Change change;
    RefPtr<Scene> scene;
  };
  bool runFrame(double dt);
  void applySceneChanges();
  void dropScenes();  // every scene exits, is cleaned up and released
  bool onStack(const Scene* scene) const;
  void purge();
  void drawScene();

  Size designSize_{1280, 768};
  Size frameSize_{1280, 768};
  double animationInterval_ = 1.0 / 60;
  bool displayStats_ = false;
  std::vector<RefPtr<Scene>> stack_;
  std::vector<PendingChange> pending_;
  std::unique_ptr<Renderer> renderer_;
  bool drawEveryFrame_ = false;
  double preparingBudget_ = -1;
  bool paused_ = false;
  bool animating_ = true;
  bool endRequested_ = false;
  bool ended_ = false;
  bool purgeAfterDrain_ = false;  // a scene was freed this frame
  uint64_t frames_ = 0;
  double totalTime_ = 0;
};

}  // namespace engine
