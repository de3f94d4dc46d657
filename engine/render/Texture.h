// A decoded image: its pixels as a surface, where it is opaque, and the renderer's copy made on
// first use.
//
// Memory: once a renderer has made its copy (the software renderer's surface, or the GPU's), a
// texture decoded from a file lets its own pixels go and decodes the file again if they are ever
// asked for again (a lost drawing context, a benchmark's plain copy).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/ImageDecoding.h"
#include "engine/render/OpacityMap.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class DecodeJob;

// How a renderer copy is sampled when it is drawn stretched.
enum class TextureFilter { Nearest, Linear };

class Texture : public Ref {
 public:
  // Takes ownership of the surface. `name` is the path it was loaded from (for logs and dumps).
  static Texture* createWithSurface(SDL_Surface* surface, const std::string& name);
  // A width x height image of one colour; null when it cannot be made.
  static Texture* createFilled(int width, int height, Color4B color, const std::string& name);
  // Decodes an image file (absolute path); null with a log line when it cannot.
  static Texture* createFromFile(const std::string& fullPath, const std::string& name);
  // An image decoded earlier (on any thread) from `fullPath`; null with the same log line as
  // createFromFile when decoding had failed.
  static Texture* createFromDecoded(DecodedImage image, const std::string& fullPath,
                                    const std::string& name);
  ~Texture() override;

  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  const std::string& name() const { return name_; }
  // The pixels (decoded again from the file when they were let go); null when that fails.
  SDL_Surface* surface();
  // Whether the texture holds its own pixels now, as they are or packed (not just the renderer's
  // copy).
  bool holdsPixels() const { return surface_ != nullptr || !packed_.empty(); }
  // Whether it holds them packed (a picture decoded ahead that has no renderer copy yet).
  bool holdsPackedPixels() const { return !packed_.empty(); }
  const OpacityMap& opacity() const { return opacity_; }

  // The renderer-side copy, created on first use; dropped when the drawing context is lost.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer, TextureFilter filter = TextureFilter::Nearest) {
    return hasRendererCopy(renderer) ? texture_ : makeRendererCopy(renderer, filter);
  }
  // Whether `renderer`'s copy is whole (sdlTexture then has nothing left to do).
  bool hasRendererCopy(SDL_Renderer* renderer) const { return texture_ && wholeFor_ == renderer; }
  // Makes the renderer's copy a band at a time, so a large picture's copy can be spread over
  // frames: copies up to `rows` more rows (at least one) and answers how many it copied; a copy
  // is whole once rowsLeft() is 0. A layout that cannot be copied in parts is copied whole here.
  int copyRowsAhead(SDL_Renderer* renderer, TextureFilter filter, int rows);
  int rowsLeft(SDL_Renderer* renderer) const {
    return texture_ && owner_ == renderer ? height_ - rowsCopied_ : height_;
  }
  void dropRendererCopy();
  // Every live texture forgets its copy made by `renderer` (before that renderer is destroyed),
  // or every copy when `renderer` is null (drawing context lost).
  static void dropRendererCopies(SDL_Renderer* renderer);
  // Now and then the renderer looks at the frame it drew: the textures it showed are in use.
  static void lookBegins() { ++looks_; }
  void markInUse() { lastInUse_ = looks_; }
  // Now and then (the texture cache asks): a large picture with a whole renderer copy that no
  // frame looked at has shown for `idleLooks` looks is decoded again on the workers, packed, and
  // then waits packed instead of whole (its next draw unpacks it into a new copy, the same
  // pixels); one drawn again meanwhile keeps its copy. A sheet whose level is over, a background
  // swapped away. Answers whether it let its copy go in this call.
  bool packIfIdle(uint64_t idleLooks);
  // Lets the renderer's copy go now and decodes the file again on the workers, packed, for the
  // next draw (which waits for that decode if it is still under way). For pictures nothing shows
  // any more but a later screen may: the screen that leaves no longer holds them whole while the
  // next one makes its copies.
  void letCopyGoForPacked();
  // Its pixels are still being decoded again (a copy made now would wait for them).
  bool awaitsItsPixels() const;
  static size_t liveCount();
  // Four bytes a pixel over every live texture: what their pixels take, on whichever side.
  static size_t livePixelBytes();

 private:
  Texture() = default;
  SDL_Texture* makeRendererCopy(SDL_Renderer* renderer, TextureFilter filter);
  bool startBandedCopy(SDL_Renderer* renderer);
  bool copyBand(int rows);
  bool copyBandOfSurface(int rows);
  bool copyBandOfPacked(int rows);
  void finishCopy(SDL_Renderer* renderer, TextureFilter filter);
  void finishBandedCopy(SDL_Renderer* renderer, TextureFilter filter);
  static Texture* adopt(SDL_Surface* surface, PackedPixels packed, OpacityMap opacity,
                        const std::string& fullPath, const std::string& name);
  uint32_t pixelLayout() const;
  void takeRepacked();
  bool adoptRepacked(DecodedImage again);

  SDL_Surface* surface_ = nullptr;
  PackedPixels packed_;  // the pixels instead of surface_, until the renderer's copy is made
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  OpacityMap opacity_;
  int width_ = 0, height_ = 0;
  int rowsCopied_ = 0;  // of texture_, copied so far by bands (all of it once whole)
  // owner_ once its copy is whole: every draw asks hasRendererCopy, which then reads no counts.
  SDL_Renderer* wholeFor_ = nullptr;
  bool tooLargeLogged_ = false;
  uint64_t lastInUse_ = 0;
  std::shared_ptr<DecodeJob> repack_;  // the file decoded again while the texture sits idle
  uint64_t repackSince_ = 0;
  static uint64_t looks_;
  std::string fullPath_;  // empty: made from a surface, nothing to decode again
  std::string name_;
};

}  // namespace engine
