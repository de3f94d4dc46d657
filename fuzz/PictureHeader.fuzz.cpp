// Any bytes as a downloaded picture: the header reader never reads outside them, and whatever
// decodes is a picture its header described, within the limits the game draws.
#include "engine/render/PictureHeader.h"

#include <SDL.h>

#include "engine/render/ImageDecoding.h"
#include "engine/render/PictureLimits.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  const std::string bytes = fuzz_support::bytesOf(data, size);
  std::optional<engine::PictureHeader> header;
  if (SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size))) {
    header = engine::readPictureHeader(stream);
    SDL_RWclose(stream);
  }
  engine::DecodedImage image = engine::decodeImageBytes(bytes);
  if (!image.surface) return 0;
  if (!header) fuzz_support::fail("decoded bytes without a header");
  if (!engine::refusalOf(header->width, header->height).empty())
    fuzz_support::fail("decoded a picture its header claimed too large");
  if (!engine::refusalOf(image.surface->w, image.surface->h).empty())
    fuzz_support::fail("decoded a picture larger than the limits");
  return 0;
}
