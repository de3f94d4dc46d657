// The browser platform: SDL2's WebGL renderer on the page's canvas, the canvas's pointer events as
// touches (the mouse as touch 0, every finger a touch of its own), Escape, Backspace and the
// browser's back button as the device back key, frames from the browser's animation frames, and
// the writable folder on IndexedDB.
//
// Input does not go through SDL's event handlers: they are taken off the canvas once the window
// exists, and the page's own pointer events are queued in JavaScript and read here on each poll.
// Everything here runs on the browser's main thread, where the page's events arrive.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace engine::platform {
namespace {

constexpr int kMouseTouchId = 0;
constexpr const char* kCanvas = "#canvas";

// What the page's listeners queue, one event as five numbers: kind, pointer id, whether the
// pointer is the mouse, x and y in canvas pixels.
enum PageEventKind { kPointerDown = 0, kPointerMove, kPointerUp, kPointerCancel, kBackKey, kSpace };
constexpr int kPageEventFields = 5;

// clang-format off
EM_JS(void, web_input_install, (), {
  const canvas = document.querySelector("#canvas");
  const input = Module.oppositesInput = { queue: [] };
  const push = (kind, e) => {
    const rect = canvas.getBoundingClientRect();
    const x = rect.width > 0 ? (e.clientX - rect.left) * canvas.width / rect.width : 0;
    const y = rect.height > 0 ? (e.clientY - rect.top) * canvas.height / rect.height : 0;
    input.queue.push(kind, e.pointerId, e.pointerType === "mouse" ? 1 : 0, x, y);
  };
  canvas.style.touchAction = "none";
  canvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    // Captured, so a finger or the mouse that leaves the canvas still moves and ends here.
    try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
    push(0, e);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => { push(1, e); });
  canvas.addEventListener("pointerup", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    push(2, e);
  });
  canvas.addEventListener("pointercancel", (e) => { push(3, e); });
  canvas.addEventListener("contextmenu", (e) => { e.preventDefault(); });
  window.addEventListener("keydown", (e) => {
    if (e.repeat) return;
    if (e.key === "Escape" || e.key === "Backspace") {
      input.queue.push(4, 0, 0, 0, 0);
      e.preventDefault();
    } else if (e.key === " ") {
      input.queue.push(5, 0, 0, 0, 0);
      e.preventDefault();
    }
  });
  // The browser's back button: one page of history is kept in hand, and going back to it is
  // the device back key (the page stays where it is).
  history.pushState({ oppositesBack: true }, "");
  window.addEventListener("popstate", () => {
    input.queue.push(4, 0, 0, 0, 0);
    history.pushState({ oppositesBack: true }, "");
  });
});

// Copies up to `capacity` queued events into `out` and answers how many.
EM_JS(int, web_input_take, (double* out, int capacity), {
  const input = Module.oppositesInput;
  if (!input) return 0;
  const fields = 5;
  const count = Math.min(capacity, input.queue.length / fields);
  for (let i = 0; i < count * fields; ++i) HEAPF64[(out >> 3) + i] = input.queue[i];
  input.queue.splice(0, count * fields);
  return count;
});

// The size the page gives the canvas, in CSS pixels.
EM_JS(void, web_canvas_css_size, (int* width, int* height), {
  const rect = document.querySelector("#canvas").getBoundingClientRect();
  HEAP32[width >> 2] = Math.round(rect.width);
  HEAP32[height >> 2] = Math.round(rect.height);
});

// Writes the writable folder back to IndexedDB soon (the page's start-up script mounted it).
EM_JS(void, web_persist_soon, (), {
  if (Module.oppositesPersistSoon) Module.oppositesPersistSoon();
});
// clang-format on

// A touch in progress, by the page's pointer id.
struct ActiveTouch {
  long pointer;
  int id;
  float x;
  float y;
};

bool gOpen = false;
SDL_Window* gWindow = nullptr;
bool gInstalled = false;
bool gHeld = false;
int gHeldKeyPresses = 0;
int gWidth = 0;
int gHeight = 0;
std::vector<ActiveTouch> gTouches;
std::vector<InputEvent> gPending;  // made between polls, delivered by the next one
std::function<bool()> gFrame;

ActiveTouch* findTouch(long pointer) {
  auto found = std::find_if(gTouches.begin(), gTouches.end(),
                            [&](const ActiveTouch& t) { return t.pointer == pointer; });
  return found == gTouches.end() ? nullptr : &*found;
}

// The mouse is touch 0; fingers take the lowest id above it that no finger down uses.
int touchIdFor(bool mouse) {
  if (mouse) return kMouseTouchId;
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

void pointerEvent(int kind, long pointer, bool mouse, float x, float y,
                  std::vector<InputEvent>& events) {
  ActiveTouch* touch = findTouch(pointer);
  switch (kind) {
    case kPointerDown:
      if (touch || gHeld) return;
      if (mouse && std::any_of(gTouches.begin(), gTouches.end(),
                               [](const ActiveTouch& t) { return t.id == kMouseTouchId; })) {
        return;
      }
      gTouches.push_back({pointer, touchIdFor(mouse), x, y});
      emit(events, InputEvent::Type::TouchBegan, gTouches.back());
      return;
    case kPointerMove:
      if (!touch) return;
      if (touch->x == x && touch->y == y) return;  // pointers also report pressure and tilt
      touch->x = x;
      touch->y = y;
      emit(events, InputEvent::Type::TouchMoved, *touch);
      return;
    case kPointerUp:
    case kPointerCancel:
      if (!touch) return;
      touch->x = x;
      touch->y = y;
      emit(events,
           kind == kPointerUp ? InputEvent::Type::TouchEnded : InputEvent::Type::TouchCancelled,
           *touch);
      gTouches.erase(gTouches.begin() + (touch - gTouches.data()));
      return;
    default:
      return;
  }
}

// SDL listens on the canvas and the window for its own events; the page's events are read here
// instead, so its listeners come off.
void removeSdlInputHandlers() {
  emscripten_set_mousedown_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_wheel_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchstart_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
}

// The canvas's drawing size follows the size the page lays it out at.
void followCanvasSize(std::vector<InputEvent>& events) {
  int width = 0;
  int height = 0;
  web_canvas_css_size(&width, &height);
  if (width <= 0 || height <= 0 || (width == gWidth && height == gHeight)) return;
  gWidth = width;
  gHeight = height;
  if (gWindow) SDL_SetWindowSize(gWindow, width, height);
  events.push_back(
      {InputEvent::Type::Resized, 0, static_cast<float>(width), static_cast<float>(height)});
}

void runOneFrame() {
  if (gFrame && !gFrame()) {
    gFrame = nullptr;
    emscripten_cancel_main_loop();
  }
}

}  // namespace

bool displayAvailable() {
  return true;
}

std::unique_ptr<Renderer> openSurface(int width, int height, const std::string& title) {
  std::unique_ptr<Renderer> renderer = Renderer::createWindow(title, width, height);
  if (!renderer) return nullptr;
  gWindow = renderer->window();
  gWidth = width;
  gHeight = height;
  removeSdlInputHandlers();
  if (!gInstalled) {
    web_input_install();
    gInstalled = true;
  }
  gOpen = true;
  followCanvasSize(gPending);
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
  return SurfaceKind::Window;
}

void pollEvents(std::vector<InputEvent>& events) {
  events.insert(events.end(), gPending.begin(), gPending.end());
  gPending.clear();
  if (!gOpen) return;

  // SDL's own queue still carries the window's events; its input events were taken off above.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  followCanvasSize(events);

  constexpr int kBatch = 64;
  double page[kBatch * kPageEventFields];
  for (;;) {
    const int count = web_input_take(page, kBatch);
    for (int i = 0; i < count; ++i) {
      const double* f = page + i * kPageEventFields;
      const int kind = static_cast<int>(f[0]);
      if (kind == kBackKey || kind == kSpace) {
        if (gHeld) {
          ++gHeldKeyPresses;
        } else if (kind == kBackKey) {
          events.push_back({InputEvent::Type::Back});
        }
        continue;
      }
      pointerEvent(kind, static_cast<long>(f[1]), f[2] != 0, static_cast<float>(f[3]),
                   static_cast<float>(f[4]), events);
    }
    if (count < kBatch) break;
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
  // The page's data file holds the art and sounds at this path.
  return "/Resources/";
}

std::string defaultWritableFolder() {
  // IndexedDB is mounted here (and read back) by the page before the game starts.
  return "/persistent/";
}

void writableFolderChanged() {
  if (emscripten_is_main_browser_thread()) {
    web_persist_soon();
  } else {
    MAIN_THREAD_ASYNC_EM_ASM({
      if (Module.oppositesPersistSoon) Module.oppositesPersistSoon();
    });
  }
}

FontFile fontFile(FontKind kind) {
  // Subsets of the desktop's fonts with only the characters the game draws, in the data file.
  switch (kind) {
    case FontKind::LatinBold:
      return {"/fonts/DejaVuSans-Bold.ttf", 0};
    case FontKind::CjkBold:
      return {"/fonts/NotoSansCJK-Bold.otf", 0};
    case FontKind::LatinRegular:
      break;
  }
  return {"/fonts/DejaVuSans.ttf", 0};
}

void runFrameLoop(std::function<bool()> frame) {
  gFrame = std::move(frame);
  // 0 frames a second: the browser's animation frames pace the loop. Returns at once; the page
  // keeps the program alive.
  emscripten_set_main_loop(runOneFrame, 0, 0);
}

}  // namespace engine::platform

// The browser's C library declares an alternate signal stack but has none: no signal reaches a
// WebAssembly program (a trap ends it), so the crash handler's request is refused as unsupported.
extern "C" int sigaltstack(const stack_t* /*alternate*/, stack_t* old) {
  if (old) *old = stack_t{};
  errno = ENOSYS;
  return -1;
}
