#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::unordered_set<Texture*>& liveTextures() {
  static auto* live = new std::unordered_set<Texture*>();
  return *live;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The software renderer's copy as SDL_CreateTextureFromSurface makes it (same layout: the
// image's own, or RGB888 for 24-bit images), but streaming, so the renderer can read its pixels
// for the stretched copies it computes itself. Null for layouts that take SDL's own way.
SDL_Texture* readableSoftwareCopy(SDL_Renderer* renderer, SDL_Surface* pixels) {
  if (SDL_HasColorKey(pixels) || pixels->format->palette) return nullptr;
  Uint32 format = pixels->format->format;
  if (format == SDL_PIXELFORMAT_RGB24) format = SDL_PIXELFORMAT_RGB888;
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888 &&
      format != SDL_PIXELFORMAT_RGB888) {
    return nullptr;
  }
  SDL_Surface* converted = nullptr;
  if (format != pixels->format->format) {
    converted = SDL_ConvertSurfaceFormat(pixels, format, 0);
    if (!converted) return nullptr;
  }
  const SDL_Surface* from = converted ? converted : pixels;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, from->w, from->h);
  if (texture && SDL_UpdateTexture(texture, nullptr, from->pixels, from->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (texture && SDL_ISPIXELFORMAT_ALPHA(format)) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  if (converted) SDL_FreeSurface(converted);
  return texture;
}

// The layout a copy made in bands takes, or 0 when the picture must go SDL's own way in one
// piece: on the software renderer the one readableSoftwareCopy gives it, elsewhere the image's
// own when the renderer takes it as it is. `format` is the pixels' layout, 0 for one with a
// palette or colour key.
Uint32 bandedLayout(SDL_Renderer* renderer, Uint32 format, bool software) {
  if (software && format == SDL_PIXELFORMAT_RGB24) format = SDL_PIXELFORMAT_RGB888;
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888 &&
      format != SDL_PIXELFORMAT_RGB888) {
    return 0;
  }
  if (software) return format;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == format) return format;
  }
  return 0;
}
}  // namespace

Texture* Texture::adopt(SDL_Surface* surface, PackedPixels packed, OpacityMap opacity,
                        const std::string& fullPath, const std::string& name) {
  Texture* t = new Texture();
  liveTextures().insert(t);
  t->lastInUse_ = looks_;
  t->surface_ = surface;
  t->width_ = surface ? surface->w : packed.width();
  t->height_ = surface ? surface->h : packed.height();
  t->packed_ = std::move(packed);
  t->opacity_ = std::move(opacity);
  t->fullPath_ = fullPath;
  t->name_ = name;
  t->autorelease();
  return t;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name) {
  if (!surface) return nullptr;
  return adopt(surface, PackedPixels(), OpacityMap::of(surface), "", name);
}

Texture* Texture::createFilled(int width, int height, Color4B color, const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
  return createWithSurface(s, name);
}

Texture* Texture::createFromFile(const std::string& fullPath, const std::string& name) {
  return createFromDecoded(decodeImageFile(fullPath), fullPath, name);
}

Texture* Texture::createFromDecoded(DecodedImage image, const std::string& fullPath,
                                    const std::string& name) {
  if (!image.decoded()) {
    log("missing image: %s (%s)", name.c_str(), image.error.c_str());
    return nullptr;
  }
  OpacityMap opacity = std::move(image.opacity);
  PackedPixels packed = std::exchange(image.packed, PackedPixels());
  return adopt(image.takeSurface(), std::move(packed), std::move(opacity), fullPath, name);
}

Texture::~Texture() {
  liveTextures().erase(this);
  // Its pixels never change while it lives, so frames kept for comparing know it by its address;
  // a texture made later may have that address.
  Renderer::forgetTexture(this);
  dropRendererCopy();
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::surface() {
  takeRepacked();
  if (!surface_ && !packed_.empty()) {
    surface_ = packed_.unpack();
    if (surface_) packed_ = PackedPixels();
  }
  if (surface_ || fullPath_.empty()) return surface_;
  DecodedImage again = decodeImageFile(fullPath_);
  if (!again.surface || again.surface->w != width_ || again.surface->h != height_) {
    log("texture: cannot decode %s again (%s)", name_.c_str(),
        again.surface ? "its size changed" : again.error.c_str());
    return nullptr;
  }
  surface_ = again.takeSurface();
  return surface_;
}

SDL_Texture* Texture::makeRendererCopy(SDL_Renderer* renderer, TextureFilter filter) {
  // A copy begun in bands is finished, not begun again.
  if (texture_ && owner_ == renderer && rowsCopied_ < height_) {
    copyRowsAhead(renderer, filter, height_);
    return hasRendererCopy(renderer) ? texture_ : nullptr;
  }
  dropRendererCopy();
  // Past its limits a renderer fails, or (the software one) faults while drawing: such a copy is
  // never made. Said once, though the texture is asked for every frame.
  const PictureSides sides = drawableSides(renderer);
  if (width_ > sides.width || height_ > sides.height) {
    if (!tooLargeLogged_) {
      log("texture: %s is %d x %d pixels, larger than the renderer draws (%d x %d)", name_.c_str(),
          width_, height_, sides.width, sides.height);
    }
    tooLargeLogged_ = true;
    return nullptr;
  }
  // Packed pixels go straight into the copy (unpacked only if the renderer must take a surface).
  takeRepacked();
  if (!packed_.empty() && startBandedCopy(renderer) && copyBand(height_)) {
    finishBandedCopy(renderer, filter);
    return texture_;
  }
  SDL_Surface* pixels = surface();
  if (!pixels) return nullptr;
  const bool software = isSoftwareRenderer(renderer);
  if (software) texture_ = readableSoftwareCopy(renderer, pixels);
  if (!texture_) texture_ = SDL_CreateTextureFromSurface(renderer, pixels);
  if (!texture_) {
    log("texture: cannot upload %s (%s)", name_.c_str(), SDL_GetError());
    return nullptr;
  }
  finishCopy(renderer, filter);
  return texture_;
}

void Texture::finishCopy(SDL_Renderer* renderer, TextureFilter filter) {
  SDL_SetTextureScaleMode(
      texture_, filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  owner_ = renderer;
  rowsCopied_ = height_;
  wholeFor_ = renderer;
  // The renderer's copy (a surface of the software renderer's own, or the GPU's) is all that
  // drawing needs: keep one set of pixels, not two. A lost drawing context decodes the file again.
  if (!fullPath_.empty()) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    packed_ = PackedPixels();
  }
}

void Texture::finishBandedCopy(SDL_Renderer* renderer, TextureFilter filter) {
  Uint32 format = 0;
  SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
  if (SDL_ISPIXELFORMAT_ALPHA(format)) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  finishCopy(renderer, filter);
}

uint32_t Texture::pixelLayout() const {
  if (!packed_.empty()) return packed_.format();
  if (!surface_ || SDL_HasColorKey(surface_) || surface_->format->palette) return 0;
  return surface_->format->format;
}

int Texture::copyRowsAhead(SDL_Renderer* renderer, TextureFilter filter, int rows) {
  if (hasRendererCopy(renderer)) return 0;
  if (!(texture_ && owner_ == renderer) && !startBandedCopy(renderer)) {
    // Too large, unreadable, or a layout only SDL's own copy handles: whole, or not at all.
    return makeRendererCopy(renderer, filter) ? height_ : 0;
  }
  const int band = std::min(std::max(rows, 1), height_ - rowsCopied_);
  if (!copyBand(band)) return 0;
  if (rowsCopied_ == height_) finishBandedCopy(renderer, filter);
  return band;
}

// An empty copy in the layout a whole copy would take, for copyBand to fill.
bool Texture::startBandedCopy(SDL_Renderer* renderer) {
  const PictureSides sides = drawableSides(renderer);
  if (width_ > sides.width || height_ > sides.height) return false;
  takeRepacked();
  if (packed_.empty() && !surface()) return false;
  const bool software = isSoftwareRenderer(renderer);
  const Uint32 format = bandedLayout(renderer, pixelLayout(), software);
  if (format == 0) return false;
  // Streaming on the software renderer, as readableSoftwareCopy makes it.
  const int access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  dropRendererCopy();
  texture_ = SDL_CreateTexture(renderer, format, access, width_, height_);
  if (!texture_) return false;
  owner_ = renderer;
  rowsCopied_ = 0;
  return true;
}

bool Texture::copyBand(int rows) {
  const bool copied = packed_.empty() ? copyBandOfSurface(rows) : copyBandOfPacked(rows);
  if (!copied) {
    log("texture: cannot upload %s (%s)", name_.c_str(), SDL_GetError());
    dropRendererCopy();
    return false;
  }
  rowsCopied_ += rows;
  return true;
}

bool Texture::copyBandOfSurface(int rows) {
  Uint32 format = 0;
  SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
  const SDL_Rect band{0, rowsCopied_, width_, rows};
  const auto* from = static_cast<const Uint8*>(surface_->pixels) + rowsCopied_ * surface_->pitch;
  if (format == surface_->format->format) {
    return SDL_UpdateTexture(texture_, &band, from, surface_->pitch) == 0;
  }
  // 24-bit pixels widened to the copy's 32, a band at a time.
  const int pitch = width_ * 4;
  std::vector<Uint8> wide(static_cast<size_t>(pitch) * rows);
  return SDL_ConvertPixels(width_, rows, surface_->format->format, from, surface_->pitch, format,
                           wide.data(), pitch) == 0 &&
         SDL_UpdateTexture(texture_, &band, wide.data(), pitch) == 0;
}

bool Texture::copyBandOfPacked(int rows) {
  const SDL_Rect band{0, rowsCopied_, width_, rows};
  // Straight into a copy the renderer lets us write (the software renderer's own surface);
  // otherwise through a band of pixels handed over.
  int access = 0;
  SDL_QueryTexture(texture_, nullptr, &access, nullptr, nullptr);
  void* into = nullptr;
  int pitch = 0;
  if (access == SDL_TEXTUREACCESS_STREAMING &&
      SDL_LockTexture(texture_, &band, &into, &pitch) == 0) {
    packed_.unpackRows(rowsCopied_, rows, into, pitch);
    SDL_UnlockTexture(texture_);
    return true;
  }
  pitch = width_ * 4;
  std::vector<Uint8> unpacked(static_cast<size_t>(pitch) * rows);
  packed_.unpackRows(rowsCopied_, rows, unpacked.data(), pitch);
  return SDL_UpdateTexture(texture_, &band, unpacked.data(), pitch) == 0;
}

void Texture::dropRendererCopy() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
  wholeFor_ = nullptr;
  rowsCopied_ = 0;
}

}  // namespace engine

namespace engine {

void Texture::dropRendererCopies(SDL_Renderer* renderer) {
  for (Texture* t : liveTextures()) {
    if (!renderer || t->owner_ == renderer) t->dropRendererCopy();
  }
}

uint64_t Texture::looks_ = 0;

void Texture::letCopyGoForPacked() {
  if (fullPath_.empty() || !texture_ || repack_) return;
  repack_ = DecodeQueue::instance().submit(fullPath_);
  repackSince_ = looks_;
  dropRendererCopy();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  packed_ = PackedPixels();
}

bool Texture::awaitsItsPixels() const {
  return repack_ && !texture_ && !surface_ && packed_.empty() && !repack_->isDone();
}

void Texture::takeRepacked() {
  if (!repack_ || texture_ || surface_ || !packed_.empty()) return;
  // Its copy went while the file was decoded again: that decode is its pixels now (waited for,
  // or made here if no worker has begun it).
  adoptRepacked(repack_->take());
  repack_.reset();
}

bool Texture::adoptRepacked(DecodedImage again) {
  const int w = again.surface ? again.surface->w : again.packed.width();
  const int h = again.surface ? again.surface->h : again.packed.height();
  if (!again.decoded() || w != width_ || h != height_) return false;  // the file changed
  dropRendererCopy();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = again.takeSurface();
  packed_ = std::exchange(again.packed, PackedPixels());
  return true;
}

bool Texture::packIfIdle(uint64_t idleLooks) {
  // Smaller pictures save too little for a decode.
  constexpr size_t kSmallestPacked = 1 << 20;
  if (repack_) {
    const bool copyKept = texture_ != nullptr;
    if (copyKept && (lastInUse_ > repackSince_ || !wholeFor_)) {
      repack_.reset();  // drawn again: the copy stays
      return false;
    }
    if (!repack_->isDone()) return false;
    DecodedImage again = repack_->take();
    repack_.reset();
    // A copy is let go only for packed pixels; one already gone takes whatever came back.
    if (copyKept && again.packed.empty()) return false;
    return adoptRepacked(std::move(again)) && copyKept;
  }
  const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
  if (!wholeFor_ || fullPath_.empty() || surface_ || bytes < kSmallestPacked ||
      looks_ - lastInUse_ < idleLooks) {
    return false;
  }
  repack_ = DecodeQueue::instance().submit(fullPath_);
  repackSince_ = looks_;
  return false;
}

size_t Texture::liveCount() {
  return liveTextures().size();
}

size_t Texture::livePixelBytes() {
  size_t bytes = 0;
  for (const Texture* t : liveTextures()) bytes += static_cast<size_t>(t->width_) * t->height_ * 4;
  return bytes;
}

}  // namespace engine
