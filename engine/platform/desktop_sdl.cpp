// The desktop platform on SDL2: a window (or an offscreen renderer when headless), window events
// as touches (the mouse as touch 0, each finger on a touch screen a touch of its own), Escape and
// Backspace as the device back key, F9 as a tester's "keep what I just saw" (the last minutes of
// play written out as a crash would write them).
#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/CrashHandler.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace engine::platform {
namespace {

constexpr int kMouseTouchId = 0;

// A touch in progress. The mouse has no device; fingers are told apart by device and finger.
struct ActiveTouch {
  bool mouse;
  SDL_TouchID device;
  SDL_FingerID finger;
  int id;
  float x;
  float y;
};

bool gOpen = false;
SurfaceKind gKind = SurfaceKind::Offscreen;
SDL_Window* gWindow = nullptr;
bool gHeld = false;
int gHeldKeyPresses = 0;
std::vector<ActiveTouch> gTouches;
std::vector<InputEvent> gPending;  // made between polls, delivered by the next one

ActiveTouch* findMouse() {
  auto found =
      std::find_if(gTouches.begin(), gTouches.end(), [](const ActiveTouch& t) { return t.mouse; });
  return found == gTouches.end() ? nullptr : &*found;
}

ActiveTouch* findFinger(SDL_TouchID device, SDL_FingerID finger) {
  auto found = std::find_if(gTouches.begin(), gTouches.end(), [&](const ActiveTouch& t) {
    return !t.mouse && t.device == device && t.finger == finger;
  });
  return found == gTouches.end() ? nullptr : &*found;
}

// The lowest id above the mouse's that no finger down uses, so ids stay small and reused.
int freeFingerId() {
  int id = kMouseTouchId + 1;
  while (std::any_of(gTouches.begin(), gTouches.end(),
                     [&](const ActiveTouch& t) { return t.id == id; })) {
    ++id;
  }
  return id;
}

void emit(std::vector<InputEvent>& events, InputEvent::Type type, const ActiveTouch& touch) {
  events.push_back({type, touch.id, touch.x, touch.y});
}

void forget(const ActiveTouch* touch) {
  gTouches.erase(gTouches.begin() + (touch - gTouches.data()));
}

// Finger positions come as fractions of the window.
void fingerPixels(const SDL_TouchFingerEvent& e, float& x, float& y) {
  int width = 0;
  int height = 0;
  if (gWindow) SDL_GetWindowSize(gWindow, &width, &height);
  x = e.x * static_cast<float>(width);
  y = e.y * static_cast<float>(height);
}

void pointerEvent(const SDL_Event& e, std::vector<InputEvent>& events) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !findMouse()) {
        gTouches.push_back({true, 0, 0, kMouseTouchId, static_cast<float>(e.button.x),
                            static_cast<float>(e.button.y)});
        emit(events, InputEvent::Type::TouchBegan, gTouches.back());
      }
      break;
    case SDL_MOUSEMOTION:
      if (ActiveTouch* mouse = findMouse()) {
        mouse->x = static_cast<float>(e.motion.x);
        mouse->y = static_cast<float>(e.motion.y);
        emit(events, InputEvent::Type::TouchMoved, *mouse);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (ActiveTouch* mouse = findMouse(); mouse && e.button.button == SDL_BUTTON_LEFT) {
        mouse->x = static_cast<float>(e.button.x);
        mouse->y = static_cast<float>(e.button.y);
        emit(events, InputEvent::Type::TouchEnded, *mouse);
        forget(mouse);
      }
      break;
    case SDL_FINGERDOWN:
      if (!findFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
        ActiveTouch finger{false, e.tfinger.touchId, e.tfinger.fingerId, freeFingerId(), 0, 0};
        fingerPixels(e.tfinger, finger.x, finger.y);
        gTouches.push_back(finger);
        emit(events, InputEvent::Type::TouchBegan, finger);
      }
      break;
    case SDL_FINGERMOTION:
      if (ActiveTouch* finger = findFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
        fingerPixels(e.tfinger, finger->x, finger->y);
        emit(events, InputEvent::Type::TouchMoved, *finger);
      }
      break;
    case SDL_FINGERUP:
      if (ActiveTouch* finger = findFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
        fingerPixels(e.tfinger, finger->x, finger->y);
        emit(events, InputEvent::Type::TouchEnded, *finger);
        forget(finger);
      }
      break;
    default:
      break;
  }
}

Uint32 mouseDevice(const SDL_Event& e) {
  return e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
}

bool isBackKey(const SDL_KeyboardEvent& key) {
  return key.repeat == 0 && (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_BACKSPACE ||
                             key.keysym.sym == SDLK_AC_BACK);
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
    if (renderer) {
      gKind = SurfaceKind::Window;
      gWindow = renderer->window();
    }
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
  gWindow = nullptr;
  gTouches.clear();
  gPending.clear();
}

bool surfaceOpen() {
  return gOpen;
}

SurfaceKind surfaceKind() {
  return gKind;
}

void pollEvents(std::vector<InputEvent>& events) {
  events.insert(events.end(), gPending.begin(), gPending.end());
  gPending.clear();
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
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
          events.push_back({InputEvent::Type::Exposed});
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        // SDL also reports each finger as a mouse; the finger events below already carry it.
        if (gHeld || mouseDevice(e) == SDL_TOUCH_MOUSEID) break;
        pointerEvent(e, events);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (!gHeld) pointerEvent(e, events);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F9 && e.key.repeat == 0) {
          const std::string path = crash::writeNow("F9");
          if (!path.empty()) log("recording: F9: the last minutes of play are in %s", path.c_str());
          break;
        }
        if (gHeld) {
          if (isBackKey(e.key) || (e.key.repeat == 0 && e.key.keysym.sym == SDLK_SPACE)) {
            ++gHeldKeyPresses;
          }
        } else if (isBackKey(e.key)) {
          events.push_back({InputEvent::Type::Back});
        }
        break;
      default:
        break;
    }
  }
}

void holdInput(bool held) {
  if (held == gHeld) return;
  gHeld = held;
  gHeldKeyPresses = 0;
  if (held) {
    for (const ActiveTouch& touch : gTouches)
      emit(gPending, InputEvent::Type::TouchCancelled, touch);
    gTouches.clear();
  } else if (gOpen && gWindow) {
    // The host's window that covered the game had the keyboard; the game takes it back.
    SDL_RaiseWindow(gWindow);
  }
}

bool inputHeld() {
  return gHeld;
}

int takeHeldKeyPresses() {
  const int presses = gHeldKeyPresses;
  gHeldKeyPresses = 0;
  return presses;
}

std::string defaultResourceRoot() {
  // The desktop launcher runs from the source tree (and may point elsewhere with
  // OPPOSITES_RESOURCES, which the file layer reads first).
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return "Resources/";
  return (here / "Resources").string() + "/";
}

namespace {

std::string withSeparator(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid())) {
    if (entry->pw_dir && entry->pw_dir[0] != '\0') return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::string defaultWritableFolder() {
  // XDG asks that relative values be ignored.
  std::string dataHome = environment("XDG_DATA_HOME");
  if (!dataHome.empty() && dataHome.front() == '/') return withSeparator(dataHome) + "opposites/";
  std::string home = homeFolder();
  if (!home.empty()) return withSeparator(home) + ".local/share/opposites/";
  std::error_code ignored;
  return withSeparator(std::filesystem::temp_directory_path(ignored).string()) + "opposites/";
}

FontFile fontFile(FontKind kind) {
  // Debian's fonts (fonts-dejavu-core, fonts-noto-cjk); face 2 of the CJK collection is
  // Simplified Chinese.
  switch (kind) {
    case FontKind::LatinBold:
      return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0};
    case FontKind::CjkBold:
      return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2};
    case FontKind::LatinRegular:
      break;
  }
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0};
}

void writableFolderChanged() {
  // Written straight to the machine's own disk.
}

void runFrameLoop(std::function<bool()> frame) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto next = Clock::now();
  while (frame()) {
    next += kFrame;
    const auto now = Clock::now();
    if (next < now - 4 * kFrame) next = now;  // after a stall, pace from now instead of catching up
    std::this_thread::sleep_until(next);
  }
}

}  // namespace engine::platform
