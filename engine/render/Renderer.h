// Renderer over SDL_Renderer: a window, or an offscreen software surface. Takes design-space
// transforms and maps them onto the output with exact fit (both axes stretched, y flipped).
//
// A frame's calls are collected between beginFrame() and endFrame() and handed to SDL at the end,
// after shortcuts that leave every pixel as it would have been: a copy whose pixels are all opaque
// at full opacity is drawn without blending; a call that lies wholly under a later opaque
// axis-aligned copy (or off the output) is not drawn at all, nor is a black veil over nothing but
// the black the frame starts from.
//
// A frame whose calls are the same as those of the last frame drawn (same textures, places,
// colours and blending, on an output of the same size) is not drawn or shown again: the output
// still holds it. invalidate() makes the next frame draw whatever it holds (the window was
// uncovered or resized, the drawing context came back).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawCounters {
  unsigned copies = 0;    // rotate/scale/flip quads (SDL_RenderCopyExF)
  unsigned geometry = 0;  // skewed quads (SDL_RenderGeometry)
  unsigned fills = 0;
  unsigned unblended = 0;   // copies drawn without blending (of `copies`)
  unsigned hidden = 0;      // calls not drawn: covered by a later opaque copy, or off the output
  unsigned ownScaled = 0;   // stretched copies the renderer computed itself (of `copies`)
  unsigned ownRotated = 0;  // turned or flipped copies the renderer computed itself (of `copies`)
  unsigned unchanged = 0;   // frames not drawn: the same calls as the last one drawn
  unsigned partial = 0;     // frames of which only the changed parts were drawn
};

// The pixel-neutral shortcuts, on by default; tests and benchmarks turn them off to compare.
struct DrawShortcuts {
  bool unblendOpaque = true;
  bool skipHidden = true;
  // Offscreen: stretched copies computed by the renderer itself, as SDL would (ScaledCopy.h).
  bool ownScaledCopies = true;
  // Offscreen: turned and flipped copies computed by the renderer itself, as SDL would, without
  // SDL's temporary surfaces (RotatedCopy.h).
  bool ownRotatedCopies = true;
  // A frame the same as the last one drawn is not drawn again. Off where the same frame is drawn
  // on purpose, again and again (timing it), or where something else draws on the same output.
  bool skipUnchanged = true;
  // Software renderers draw again only the parts of the output that changed since the last frame
  // they drew (and a software window shows only those).
  bool onlyChangedParts = true;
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
  // Draws the collected calls and, in a window, shows the frame; answers false when the frame
  // was the same as the last one drawn and so was neither drawn nor shown.
  bool endFrame();
  // The next frame draws even when it is the same as the last one.
  void invalidate() {
    lastDrawn_.valid = false;
    keepPending_ = false;
  }
  // Seconds the last endFrame() spent showing the frame (waiting on the display's driver); 0
  // offscreen.
  double lastPresentSeconds() const { return presentSeconds_; }
  // The textures the frame collected last shows (on the output, not under an opaque cover) are
  // marked in use (Texture::markInUse).
  void markTexturesInUse() const;
  // `rect` in texture pixels (origin top-left); the quad is (0,0)-(size) in node space. The
  // texture must stay alive until endFrame().
  void drawTexture(Texture* texture, const Rect& rect, const Affine& nodeToWorld, Size size,
                   Color3B color, uint8_t opacity, bool flipX, bool flipY, bool additive);
  void fillRect(const Affine& nodeToWorld, Size size, Color3B color, uint8_t opacity);
  // The last frame drawn (RGB, so translucent pixels save as they looked): a BMP when the path
  // ends in ".bmp" (fast, for tools), else a PNG.
  bool screenshot(const std::string& path);

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool isSoftware() const { return software_; }
  int outputWidth() const;
  int outputHeight() const;
  const DrawCounters& counters() const { return counters_; }
  void resetCounters() { counters_ = {}; }
  void setShortcuts(DrawShortcuts shortcuts) {
    shortcuts_ = shortcuts;
    invalidate();
  }
  DrawShortcuts shortcuts() const { return shortcuts_; }
  // Nearest where pixels are made on the CPU (the software renderer, whose pixels tests also
  // compare, and GL drivers that emulate a GPU), linear on a real GPU (free there, and the
  // stretched backdrops look smoother). Applies to copies made after the call.
  void setTextureFilter(TextureFilter filter) {
    filter_ = filter;
    invalidate();
  }
  TextureFilter textureFilter() const { return filter_; }
  // The calls of the frame being collected, or of the last one once it has ended (hidden ones
  // included, marked).
  const DrawList& frameCalls() const { return frame_; }
  // A texture is going: every renderer's kept calls of it stop matching any call (a texture made
  // later may have its address). Textures call it as they go.
  static void forgetTexture(const Texture* texture);

 private:
  Renderer();
  void adoptRenderer(SDL_Renderer* renderer);
  void updateOutput();
  void submit(const DrawItem& item, const SDL_Rect* part);
  [[gnu::noinline]] bool cutToOutput(DrawItem& item, const Affine& m, const Rect& rect, Size size,
                                     bool flipX, bool flipY);
  [[gnu::noinline]] void collectTurnedOrSkewed(DrawItem& item, const Affine& m, const Rect& rect,
                                               Size size, bool flipX, bool flipY);
  // The whole frame, or only `parts` of it (each drawn whole, clipped).
  void drawCollected(const std::vector<SDL_Rect>* parts);
  void drawItems(const SDL_Rect* part);
  // How many of the frame's first calls are the last drawn frame's, call for call: one pass that
  // stops at the first call that differs, and tells both whether the frame is the same and where
  // its changed parts can start.
  size_t callsAsLastDrawn() const;
  bool sameAsLastDrawn() const;
  // The output boxes that differ from the last frame drawn; false when the whole frame should be
  // drawn (nothing kept, a different output, too much changed).
  bool changedParts(std::vector<SDL_Rect>& parts) const;
  static bool overlaps(const PixelBox& a, const PixelBox& b);
  void keepAsLastDrawn() { keepPending_ = true; }
  bool drawScaledCopy(SDL_Texture* t, const DrawItem& item, bool unblended, const SDL_Rect* clip);
  bool drawRotatedCopy(SDL_Texture* t, const DrawItem& item, bool unblended, const SDL_Rect* clip);
  void setTextureState(SDL_Texture* t, Color3B color, uint8_t alpha, SDL_BlendMode blend);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;      // offscreen only
  SDL_Surface* drawTarget_ = nullptr;  // the software renderer's pixels (offscreen or window)
  void* targetPixels_ = nullptr;       // the target's pixels (offscreen only)
  bool software_ = false;
  TextureFilter filter_ = TextureFilter::Nearest;
  Size designSize_{1280, 768};
  int outputW_ = 0, outputH_ = 0;
  float shownRight_ = 0, shownBottom_ = 0;  // a plain copy starting past these is off the output
  Affine toPixels_;
  DrawList frame_;
  size_t covers_ = 0;     // opaque copies in this frame that can hide others
  size_t blackOnly_ = 0;  // copies of all-black images
  SDL_Texture* lastTexture_ = nullptr;
  Color3B lastColor_;
  uint8_t lastAlpha_ = 0;
  SDL_BlendMode lastBlend_ = SDL_BLENDMODE_NONE;
  DrawShortcuts shortcuts_;
  DrawCounters counters_;
  // The calls of the last frame drawn (a call whose texture has gone since is marked so).
  struct LastDrawn {
    bool valid = false;
    int width = 0, height = 0;
    std::vector<DrawItem> items;
    std::vector<SDL_Vertex> vertices;
  } lastDrawn_;
  bool keepPending_ = false;  // the frame just drawn becomes the last drawn at the next begin
  size_t matched_ = 0;        // the frame's first calls that are the last drawn frame's
  double presentSeconds_ = 0;
};

}  // namespace engine
