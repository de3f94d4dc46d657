#include "jni/NativeSurface.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "Classes/app/AppDelegate.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Seams.h"
#include "engine/director/Director.h"
#include "engine/director/Recorder.h"
#include "engine/platform/Platform.h"

namespace native_surface {
namespace {

std::unique_ptr<AppDelegate> gApplication;
double gFixedStep = 0;
double gLastFrame = 0;
constexpr double kLongestStep = 0.25;  // a stall (debugger, background) is not fast-forwarded

struct Point {
  float x;
  float y;
};
std::map<int, Point> gHostTouches;  // the host's touches in progress, by id

}  // namespace

void init(int width, int height) {
  engine::Director& director = engine::Director::instance();
  if (gApplication) {
    engine::recording::surfaceAgain(width, height);
    director.closeSurface();
    director.openSurface(width, height, "Opposites");
    director.reloadDrawingState();
    engine::NotificationCenter::instance().post("event_come_to_foreground");
    return;
  }
  // Recorded from before the first thing the game does.
  engine::recording::beginSession(width, height);
  if (!director.openSurface(width, height, "Opposites")) {
    engine::log("surface: cannot create a drawing surface");
  }
  gApplication = std::make_unique<AppDelegate>();
  gLastFrame = engine::seams::frameClockSeconds();
  gApplication->applicationDidFinishLaunching();
}

bool render() {
  engine::Director& director = engine::Director::instance();
  if (!director.pumpPlatformEvents()) director.end();
  const double now = engine::seams::frameClockSeconds();
  // A measured time to the microsecond: nothing anyone sees, and a recording writes it short. A
  // fixed step stays exact (its frames repeat it, which a recording writes shorter still).
  double dt = std::round((now - gLastFrame) * 1e6) / 1e6;
  gLastFrame = now;
  if (gFixedStep > 0) dt = gFixedStep;
  if (dt > kLongestStep) dt = kLongestStep;
  return director.mainLoop(dt);
}

void setFixedStep(double seconds) {
  gFixedStep = seconds > 0 ? seconds : 0;
}

void pause() {
  if (!gApplication) return;
  engine::recording::hostEvent(engine::recording::EntryKind::Pause);
  gApplication->applicationDidEnterBackground();
}

void resume() {
  if (gApplication) {
    engine::recording::hostEvent(engine::recording::EntryKind::Resume);
    gApplication->applicationWillEnterForeground();
  }
  gLastFrame = engine::seams::frameClockSeconds();
}

void touchBegan(int id, float x, float y) {
  if (engine::platform::inputHeld()) return;
  gHostTouches[id] = {x, y};
  engine::Director::instance().touchBegan(id, x, y);
}

void touchMoved(int id, float x, float y) {
  if (engine::platform::inputHeld()) return;
  auto found = gHostTouches.find(id);
  if (found != gHostTouches.end()) found->second = {x, y};
  engine::Director::instance().touchMoved(id, x, y);
}

void touchEnded(int id, float x, float y) {
  if (engine::platform::inputHeld()) return;
  gHostTouches.erase(id);
  engine::Director::instance().touchEnded(id, x, y);
}

void touchCancelled(int id, float x, float y) {
  if (engine::platform::inputHeld()) return;
  gHostTouches.erase(id);
  engine::Director::instance().touchCancelled(id, x, y);
}

bool keyBack() {
  if (engine::platform::inputHeld()) return false;
  return engine::Director::instance().keyBack();
}

void holdInput(bool held) {
  engine::platform::holdInput(held);
  if (!held) return;
  // Taken out first, so the cancels walk a list that nothing changes meanwhile.
  const std::map<int, Point> inProgress = std::exchange(gHostTouches, {});
  for (const auto& [id, at] : inProgress)
    engine::Director::instance().touchCancelled(id, at.x, at.y);
}

int takeHeldKeyPresses() {
  return engine::platform::takeHeldKeyPresses();
}

}  // namespace native_surface
