#include "jni/NativeSurface.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "Classes/shell/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/data/Files.h"
#include "engine/platform/DesktopSurface.h"

namespace native_surface {
namespace {

std::unique_ptr<AppDelegate> gApplication;
double gFixedStep = 0;
Uint64 gLastFrame = 0;
constexpr double kLongestStep = 0.25;  // a stall (debugger, background) is not fast-forwarded

}  // namespace

void init(int width, int height) {
  engine::Director& director = engine::Director::instance();
  if (gApplication) {
    engine::DesktopSurface::close();
    engine::DesktopSurface::open(width, height, "Opposites");
    director.reloadDrawingState();
    engine::NotificationCenter::instance().post("event_come_to_foreground");
    return;
  }
#ifdef OPPOSITES_SOURCE_RESOURCES
  // A desktop build plays from its source tree unless told otherwise.
  if (!std::getenv("OPPOSITES_RESOURCES")) {
    engine::Files::instance().setResourceRoot(OPPOSITES_SOURCE_RESOURCES);
  }
#endif
  if (!engine::DesktopSurface::open(width, height, "Opposites")) {
    engine::log("surface: cannot create a drawing surface");
  }
  gApplication = std::make_unique<AppDelegate>();
  gLastFrame = SDL_GetPerformanceCounter();
  gApplication->applicationDidFinishLaunching();
}

bool render() {
  engine::Director& director = engine::Director::instance();
  if (!engine::DesktopSurface::pumpEvents()) director.end();
  const Uint64 now = SDL_GetPerformanceCounter();
  double dt =
      static_cast<double>(now - gLastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
  gLastFrame = now;
  if (gFixedStep > 0) dt = gFixedStep;
  if (dt > kLongestStep) dt = kLongestStep;
  return director.mainLoop(dt);
}

void setFixedStep(double seconds) {
  gFixedStep = seconds > 0 ? seconds : 0;
}

void pause() {
  if (gApplication) gApplication->applicationDidEnterBackground();
}

void resume() {
  if (gApplication) gApplication->applicationWillEnterForeground();
  gLastFrame = SDL_GetPerformanceCounter();
}

}  // namespace native_surface
