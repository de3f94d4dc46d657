// Image files to pixels, with a map of where they are opaque. Safe on any thread; it logs
// nothing, the caller decides what a failure means.
#pragma once

#include <string>

#include "engine/render/OpacityMap.h"

struct SDL_Surface;

namespace engine {

struct DecodedImage {
  SDL_Surface* surface = nullptr;  // owned; null when decoding failed
  OpacityMap opacity;
  std::string error;  // why it failed

  DecodedImage() = default;
  DecodedImage(DecodedImage&& other) noexcept;
  DecodedImage& operator=(DecodedImage&& other) noexcept;
  DecodedImage(const DecodedImage&) = delete;
  DecodedImage& operator=(const DecodedImage&) = delete;
  ~DecodedImage();
  // Hands the surface to the caller.
  SDL_Surface* takeSurface();
};

// Sets up the image library's decoders once (it would otherwise do so lazily, racing between
// threads) and how the process hands large blocks back to the system. Any thread; idempotent.
void prepareImageDecoding();

DecodedImage decodeImageFile(const std::string& fullPath);

}  // namespace engine
