/*
 * Opens one drawing surface for the Director, a window or an offscreen renderer, and feeds the
 * window's SDL events to it. open() sets the frame size first, then hands the renderer over;
 * pumpEvents() turns the left mouse button into a single touch and answers false once a quit is
 * seen. The static methods share the flags below, which have no lock.
 */
#include "engine/platform/DesktopSurface.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

bool gOpen = false;
DesktopSurface::Kind gKind = DesktopSurface::Kind::Offscreen;
bool gMouseDown = false;
constexpr int kMouseTouchId = 0;

}  // namespace

bool DesktopSurface::displayAvailable() {
  // Unset, empty and "0" all leave the decision to the display variables; another value, such as
  // "1", forces offscreen.
  const char* headless = std::getenv("OPPOSITES_HEADLESS");
  if (headless && *headless && std::string(headless) != "0") return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool DesktopSurface::open(int width, int height, const std::string& title) {
  Director& director = Director::instance();
  director.setFrameSize(width, height);
  std::unique_ptr<Renderer> renderer;
  if (displayAvailable()) {
    renderer = Renderer::createWindow(title, width, height);
    if (renderer) gKind = Kind::Window;
  }
  // Reached without a display and also when the window could not be created, so a failed window
  // falls back to offscreen.
  if (!renderer) {
    renderer = Renderer::createOffscreen(width, height);
    gKind = Kind::Offscreen;
  }
  if (!renderer) return false;
  renderer->setDesignSize(director.getDesignSize());
  director.setRenderer(std::move(renderer));
  // Headless frames draw only on request: software drawing of a full scene costs tens of ms.
  director.setDrawEveryFrame(gKind == Kind::Window);
  gOpen = true;
  return true;
}

DesktopSurface::Kind DesktopSurface::kind() {
  return gKind;
}

bool DesktopSurface::isOpen() {
  return gOpen;
}

bool DesktopSurface::pumpEvents() {
  // With no open window there is nothing to pump, and true lets the caller's loop go on.
  if (!gOpen || gKind != Kind::Window) return true;
  Director& director = Director::instance();
  if (Renderer* r = director.renderer()) r->setDesignSize(director.getDesignSize());
  bool keepGoing = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop still drains the queue, so events behind the quit are handled too.
        keepGoing = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          director.setFrameSize(e.window.data1, e.window.data2);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A second press before the release starts no new touch; motion counts only in between.
        if (e.button.button == SDL_BUTTON_LEFT && !gMouseDown) {
          gMouseDown = true;
          director.touchBegan(kMouseTouchId, static_cast<float>(e.button.x),
                              static_cast<float>(e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (gMouseDown) {
          director.touchMoved(kMouseTouchId, static_cast<float>(e.motion.x),
                              static_cast<float>(e.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && gMouseDown) {
          gMouseDown = false;
          director.touchEnded(kMouseTouchId, static_cast<float>(e.button.x),
                              static_cast<float>(e.button.y));
        }
        break;
      case SDL_KEYDOWN:
        // SDL marks repeats, so holding the key down gives one keyBack.
        if (e.key.repeat == 0 &&
            (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
             e.key.keysym.sym == SDLK_AC_BACK)) {
          director.keyBack();
        }
        break;
      default:
        break;
    }
  }
  return keepGoing;
}

void DesktopSurface::close() {
  Director::instance().setRenderer(nullptr);
  gOpen = false;
}

}  // namespace engine
