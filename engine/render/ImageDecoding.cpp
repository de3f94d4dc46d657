#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/PictureHeader.h"
#include "engine/render/PictureLimits.h"

namespace engine {
namespace {
std::atomic<unsigned long> gDecodedOffWorkers{0};
thread_local bool tDecodeWorker = false;
}  // namespace

DecodedImage::DecodedImage(DecodedImage&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)),
      packed(std::exchange(other.packed, PackedPixels())),
      opacity(std::move(other.opacity)),
      error(std::move(other.error)) {}

DecodedImage& DecodedImage::operator=(DecodedImage&& other) noexcept {
  if (this != &other) {
    if (surface) SDL_FreeSurface(surface);
    surface = std::exchange(other.surface, nullptr);
    packed = std::exchange(other.packed, PackedPixels());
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
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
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

namespace {

constexpr const char* kNotAPicture =
    "not a picture the game reads (PNG, JPEG, GIF, BMP or WebP with its size)";

// The decoder of the kind the header was read as, never another: SDL_image's own guess could
// hand the bytes to a reader whose size we did not check.
SDL_Surface* decodeAs(PictureKind kind, SDL_RWops* stream) {
  switch (kind) {
    case PictureKind::Png:
      return IMG_LoadPNG_RW(stream);
    case PictureKind::Jpeg:
      return IMG_LoadJPG_RW(stream);
    case PictureKind::Gif:
      return IMG_LoadGIF_RW(stream);
    case PictureKind::Bmp:
      return IMG_LoadBMP_RW(stream);
    case PictureKind::Webp:
      return IMG_LoadWEBP_RW(stream);
  }
  return nullptr;
}

// Takes the stream (closes it). The surface is kept in the layout the file decodes to: SDL makes
// the renderer's copy from it as it always did, so blended pixels come out exactly as before.
SDL_Surface* decodeWithinLimits(SDL_RWops* stream, std::string* error) {
  if (!tDecodeWorker) gDecodedOffWorkers.fetch_add(1, std::memory_order_relaxed);
  prepareImageDecoding();
  if (!stream) {
    *error = SDL_GetError();
    return nullptr;
  }
  const std::optional<PictureHeader> header = readPictureHeader(stream);
  SDL_Surface* surface = nullptr;
  if (!header) {
    *error = kNotAPicture;
  } else if (std::string refused = refusalOf(header->width, header->height); !refused.empty()) {
    *error = std::move(refused);
  } else if (SDL_RWseek(stream, 0, RW_SEEK_SET) != 0) {
    *error = SDL_GetError();
  } else if (!(surface = decodeAs(header->kind, stream))) {
    *error = IMG_GetError();
  } else if (std::string refused = refusalOf(surface->w, surface->h); !refused.empty()) {
    // Larger than its header said: refused all the same.
    *error = std::move(refused);
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  SDL_RWclose(stream);
  return surface;
}

DecodedImage decodeStream(SDL_RWops* stream) {
  DecodedImage image;
  image.surface = decodeWithinLimits(stream, &image.error);
  if (image.surface) image.opacity = OpacityMap::of(image.surface);
  return image;
}

// Null for no bytes at all, with the error the decoding then reports.
SDL_RWops* streamOf(const std::string& bytes) {
  if (bytes.empty()) {
    SDL_SetError("%s", kNotAPicture);
    return nullptr;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    SDL_SetError("%zu bytes are more than a picture is read from", bytes.size());
    return nullptr;
  }
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The file's bytes in as few reads as its size allows. The decoders read a stream a hundred bytes
// or so at a time, and where the files live on another thread (the browser's file system, which
// the decode workers reach through the main thread) each of those reads is a round trip there.
// Files larger than this are streamed: their header is judged before the rest is read.
constexpr off_t kMostBytesReadWhole = 64 << 20;

bool readInOneGo(const std::string& fullPath, std::string& bytes) {
  const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMostBytesReadWhole;
  if (ok) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (ok && got < bytes.size()) {
      const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // shorter than it said: what was read is decoded
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  return ok;
}

bool decodes(SDL_RWops* stream) {
  std::string error;
  SDL_Surface* surface = decodeWithinLimits(stream, &error);
  if (!surface) return false;
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace

unsigned long imagesDecodedOffWorkers() {
  return gDecodedOffWorkers.load(std::memory_order_relaxed);
}

void markDecodeWorkerThread() {
  tDecodeWorker = true;
}

DecodedImage decodeImageFile(const std::string& fullPath) {
  std::string bytes;
  // A file that cannot be read whole takes SDL's own way, which says why.
  if (!readInOneGo(fullPath, bytes)) return decodeStream(SDL_RWFromFile(fullPath.c_str(), "rb"));
  return decodeStream(streamOf(bytes));
}

DecodedImage decodeImageBytes(const std::string& bytes) {
  return decodeStream(streamOf(bytes));
}

bool decodesAsPicture(const std::string& bytes) {
  return decodes(streamOf(bytes));
}

bool fileDecodesAsPicture(const std::string& fullPath) {
  return decodes(SDL_RWFromFile(fullPath.c_str(), "rb"));
}

}  // namespace engine
