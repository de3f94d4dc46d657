// The platform contract: the one interface through which the rest of the engine and the native
// entry points reach a drawing surface, input events and the resource root (frames are timed by the
// engine's frame-clock seam). desktop_sdl.cpp implements it on SDL2 (a window, or offscreen when
// headless); another platform implements the same functions in a file of its own, without touching
// anything above.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;

namespace platform {

enum class SurfaceKind { Window, Offscreen };

// One input event in window pixels (y down), in arrival order.
struct InputEvent {
  // Exposed: what the surface showed may be gone (uncovered, shown again); the next frame must
  // draw even if nothing in it changed.
  enum class Type {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    Back,
    Resized,
    Quit,
    Exposed
  };
  Type type;
  int id = 0;   // touch id (each finger its own)
  float x = 0;  // touch position, or the new width for Resized
  float y = 0;  // touch position, or the new height for Resized
};

// Opens the drawing surface: a window when a display is there and OPPOSITES_HEADLESS is unset,
// else an offscreen surface. Answers its renderer, or null when neither can be made.
std::unique_ptr<Renderer> openSurface(int width, int height, const std::string& title);
// Forgets the surface; the caller drops the renderer it was given.
void closeSurface();
bool surfaceOpen();
SurfaceKind surfaceKind();
bool displayAvailable();

// Appends the events that arrived since the last call.
void pollEvents(std::vector<InputEvent>& events);

// While held (a window of the host covers the game), touches and the back key are dropped; quit
// and resize still arrive. The touches in progress when the hold begins come out of the next poll
// as cancelled. Releasing brings the game's window to the front again.
void holdInput(bool held);
bool inputHeld();
// The presses of the back key or Space that a hold kept from the game since it began or since
// the last call. The host's covering window may lack the keyboard (the game's window kept it), so
// the host takes these as pressed on its own window.
int takeHeldKeyPresses();

// Where the game's art and sounds are when OPPOSITES_RESOURCES does not say (ends with '/').
std::string defaultResourceRoot();
// The folder the game may write when OPPOSITES_WRITABLE does not say (ends with '/'); it may not
// exist yet.
std::string defaultWritableFolder();

// Called after a file in the writable folder was written, so a platform that keeps the folder
// elsewhere (the browser's IndexedDB) stores it there too. Any thread.
void writableFolderChanged();

// Calls `frame` once per display frame until it answers false. The desktop paces it itself; the
// browser runs it from its animation frames and returns at once. Where a host drives the frames
// (the Java host), this is not used.
void runFrameLoop(std::function<bool()> frame);

// The fonts the machine offers labels: a font file and the face in it.
enum class FontKind { LatinRegular, LatinBold, CjkBold };
struct FontFile {
  std::string path;
  int face = 0;
};
FontFile fontFile(FontKind kind);

}  // namespace platform
}  // namespace engine
