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
