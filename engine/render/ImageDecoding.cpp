#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <initializer_list>
#include <mutex>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

DecodedImage::DecodedImage(DecodedImage&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)),
      opacity(std::move(other.opacity)),
      error(std::move(other.error)) {}

DecodedImage& DecodedImage::operator=(DecodedImage&& other) noexcept {
  if (this != &other) {
    if (surface) SDL_FreeSurface(surface);
    surface = std::exchange(other.surface, nullptr);
    opacity = std::move(other.opacity);
    error = std::move(other.error);
  }
  return *this;
}

DecodedImage::~DecodedImage() {
  if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* DecodedImage::takeSurface() {
  return std::exchange(surface, nullptr);
}

void prepareImageDecoding() {
  static std::once_flag once;
  std::call_once(once, [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // SDL shares one description per pixel layout among all surfaces, made when first asked
    // for: made here, once, for the layouts images decode to, they are already there (and stay)
    // when decoding threads ask for them.
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24,
                          SDL_PIXELFORMAT_RGB888}) {
      SDL_AllocFormat(format);
    }
#if defined(__GLIBC__)
    // Decoded images are large and come and go with their screens. glibc serves blocks this size
    // from mmap until the first one is freed, then raises its threshold to that size and keeps
    // later ones in the heap, which never shrinks back: a fixed threshold hands each image's
    // memory back to the system when its screen goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  });
}

DecodedImage decodeImageFile(const std::string& fullPath) {
  prepareImageDecoding();
  DecodedImage image;
  // Kept in the layout the file decodes to: SDL makes the renderer's copy from it as it always
  // did, so blended pixels come out exactly as before.
  image.surface = IMG_Load(fullPath.c_str());
  if (!image.surface) {
    image.error = IMG_GetError();
    return image;
  }
  image.opacity = OpacityMap::of(image.surface);
  return image;
}

}  // namespace engine
