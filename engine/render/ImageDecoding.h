// Image files to pixels, with a map of where they are opaque. Safe on any thread; it logs
// nothing, the caller decides what a failure means.
//
// Only pictures whose header gives their size are decoded (PNG, JPEG, GIF, BMP, WebP), and only
// within the limits of PictureLimits.h: the claim is read and judged before the decoder, which
// would allocate by it, ever sees the file.
#pragma once

#include <string>

#include "engine/render/OpacityMap.h"
#include "engine/render/PackedPixels.h"

struct SDL_Surface;

namespace engine {

struct DecodedImage {
  SDL_Surface* surface = nullptr;  // owned; null when decoding failed or the pixels are packed
  PackedPixels packed;             // the pixels instead, for a picture decoded ahead
  OpacityMap opacity;
  std::string error;  // why it failed

  bool decoded() const { return surface != nullptr || !packed.empty(); }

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
// The same for a picture held in memory (a download not yet saved).
DecodedImage decodeImageBytes(const std::string& bytes);

// Whether the bytes decode as a picture the game would show (within the limits), without keeping
// the pixels.
bool decodesAsPicture(const std::string& bytes);
bool fileDecodesAsPicture(const std::string& fullPath);

// Images decoded so far on threads that are not decode workers (the main thread, mostly): play
// never waits for one when this stays put. Tests and benchmarks read it; any thread.
unsigned long imagesDecodedOffWorkers();
// Marks the calling thread as a decode worker (DecodeQueue's threads, once each).
void markDecodeWorkerThread();

}  // namespace engine
