// The desktop platform on SDL2: a window (or an offscreen renderer when headless), window events
// as touches (the mouse as touch 0), Escape and Backspace as the device back key.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace engine::platform {
namespace {

bool gOpen = false;
SurfaceKind gKind = SurfaceKind::Offscreen;
bool gMouseDown = false;
constexpr int kMouseTouchId = 0;

void touch(std::vector<InputEvent>& events, InputEvent::Type type, int x, int y) {
  events.push_back({type, kMouseTouchId, static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

bool displayAvailable() {
  const char* headless = std::getenv("OPPOSITES_HEADLESS");
  if (headless && *headless && std::string(headless) != "0") return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::unique_ptr<Renderer> openSurface(int width, int height, const std::string& title) {
  std::unique_ptr<Renderer> renderer;
  if (displayAvailable()) {
    renderer = Renderer::createWindow(title, width, height);
    if (renderer) gKind = SurfaceKind::Window;
  }
  if (!renderer) {
    renderer = Renderer::createOffscreen(width, height);
    gKind = SurfaceKind::Offscreen;
  }
  gOpen = renderer != nullptr;
  return renderer;
}

void closeSurface() {
  gOpen = false;
  gMouseDown = false;
}

bool surfaceOpen() {
  return gOpen;
}

SurfaceKind surfaceKind() {
  return gKind;
}

void pollEvents(std::vector<InputEvent>& events) {
  if (!gOpen || gKind != SurfaceKind::Window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.push_back({InputEvent::Type::Quit});
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          events.push_back({InputEvent::Type::Resized, 0, static_cast<float>(e.window.data1),
                            static_cast<float>(e.window.data2)});
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !gMouseDown) {
          gMouseDown = true;
          touch(events, InputEvent::Type::TouchBegan, e.button.x, e.button.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (gMouseDown) touch(events, InputEvent::Type::TouchMoved, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && gMouseDown) {
          gMouseDown = false;
          touch(events, InputEvent::Type::TouchEnded, e.button.x, e.button.y);
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat == 0 &&
            (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
             e.key.keysym.sym == SDLK_AC_BACK)) {
          events.push_back({InputEvent::Type::Back});
        }
        break;
      default:
        break;
    }
  }
}

std::string defaultResourceRoot() {
  // The desktop launcher runs from the source tree (and may point elsewhere with
  // OPPOSITES_RESOURCES, which the file layer reads first).
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return "Resources/";
  return (here / "Resources").string() + "/";
}

}  // namespace engine::platform
