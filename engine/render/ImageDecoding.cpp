#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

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
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

DecodedImage decodeImageFile(const std::string& fullPath) {
  DecodedImage image;
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (!loaded) {
    image.error = IMG_GetError();
    return image;
  }
  SDL_Surface* argb = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
      image.error = SDL_GetError();
      return image;
    }
  }
  image.opacity = OpacityMap::of(argb);
  image.surface = argb;
  return image;
}

}  // namespace engine
