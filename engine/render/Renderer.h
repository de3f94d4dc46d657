// Renderer over SDL_Renderer: a window, or an offscreen software surface. Takes design-space
// transforms and maps them onto the output with exact fit (both axes stretched, y flipped).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Texture;

struct DrawCounters {
  unsigned copies = 0;    // rotate/scale/flip quads (SDL_RenderCopyExF)
  unsigned geometry = 0;  // skewed quads (SDL_RenderGeometry)
  unsigned fills = 0;
};

class Renderer {
 public:
  // A window of the given pixel size (resizable); null with a log line when no display.
  static std::unique_ptr<Renderer> createWindow(const std::string& title, int width, int height);
  // A software renderer drawing into a memory surface; needs no video driver.
  static std::unique_ptr<Renderer> createOffscreen(int width, int height);
  ~Renderer();

  void setDesignSize(Size design) { designSize_ = design; }
  void beginFrame();
  void endFrame();
  // `rect` in texture pixels (origin top-left); the quad is (0,0)-(size) in node space.
  void drawTexture(Texture* texture, const Rect& rect, const Affine& nodeToWorld, Size size,
                   Color3B color, uint8_t opacity, bool flipX, bool flipY, bool additive);
  void fillRect(const Affine& nodeToWorld, Size size, Color3B color, uint8_t opacity);
  // PNG of the last frame drawn (RGB, so translucent pixels save as they looked).
  bool screenshot(const std::string& pngPath);

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  int outputWidth() const;
  int outputHeight() const;
  const DrawCounters& counters() const { return counters_; }
  void resetCounters() { counters_ = {}; }

 private:
  Renderer() = default;
  Affine designToPixels() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // offscreen only
  Size designSize_{1280, 768};
  DrawCounters counters_;
};

}  // namespace engine
