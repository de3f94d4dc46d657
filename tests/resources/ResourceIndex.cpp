/*
 * Reads the manifest into plain structs and serves pictures, loaded through the engine, from
 * caches that live as long as the process. Art::find() sends a name with a folder to image() and a
 * bare name to sheet(), and both set the engine's resource root before they load. The Picture that
 * comes back holds only a texture pointer and a rectangle; its pixel reads fetch the whole
 * texture's plane from Art on first use. ScreenArt puts a screen's name and sheets in front of
 * find() and turns a missed lookup into a test failure.
 */
#include "tests/resources/ResourceIndex.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/LogCapture.h"

namespace resource_check {
namespace {

// Failures to open or parse end up in the error text, with the lists left empty. A key missing
// from an entry reads as an empty string or zero, because JsonCpp answers a null value for it.
Manifest readManifest(const std::string& path) {
  Manifest m;
  std::ifstream in(path);
  if (!in) {
    m.error = "cannot open " + path;
    return m;
  }
  Json::CharReaderBuilder builder;
  Json::Value root;
  std::string errors;
  // The object test matters even after a good parse: looking up "files" by name is only allowed on
  // an object, and a file holding just an array is valid JSON.
  if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) {
    m.error = path + " is not JSON: " + errors;
    return m;
  }
  for (const Json::Value& f : root["files"]) {
    ManifestFile file;
    file.path = f["path"].asString();
    file.kind = f["kind"].asString();
    file.texture = f["texture"].asString();
    file.by = f["by"].asString();
    file.width = f["width"].asInt();
    file.height = f["height"].asInt();
    file.frames = f["frames"].asInt();
    file.bytes = f["bytes"].asUInt64();
    file.seconds = f["seconds"].asDouble();
    m.files.push_back(file);
  }
  for (const Json::Value& f : root["frames"]) {
    m.frames.push_back(
        {f["sheet"].asString(), f["name"].asString(), f["width"].asInt(), f["height"].asInt()});
  }
  for (const Json::Value& t : root["touch_targets"]) {
    m.touchTargets.push_back(
        {t["name"].asString(), t["note"].asString(), t["width"].asInt(), t["height"].asInt()});
  }
  // An empty list counts as an error, or the checks that loop over the files would have nothing to
  // fail on.
  if (m.files.empty()) m.error = path + " lists no files";
  return m;
}

}  // namespace

// Points into the vector, so the answer holds only while the list is left unchanged; manifest()
// hands out a const object that lasts for the whole process. Null when no entry has that path.
const ManifestFile* Manifest::file(const std::string& path) const {
  for (const ManifestFile& f : files) {
    if (f.path == path) return &f;
  }
  return nullptr;
}

const TouchTarget* Manifest::touchTarget(const std::string& name) const {
  for (const TouchTarget& t : touchTargets) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

// Read once, and a failed read is kept as well: later callers see the same error text.
const Manifest& manifest() {
  static const Manifest m = readManifest(std::string(OPPOSITES_SOURCE_DIR) + "/assets/manifest");
  return m;
}

// The static's initialiser runs on the first call only, so later calls just ask the engine.
// Loading by resource path depends on this having run, which is why image() and sheet() call it
// first.
std::string resourceRoot() {
  // ctest names the root; a binary started by hand reads the source tree's.
  static const bool configured = [] {
    if (!std::getenv("OPPOSITES_RESOURCES")) {
      engine::Files::instance().setResourceRoot(std::string(OPPOSITES_SOURCE_DIR) + "/Resources");
    }
    return true;
  }();
  (void)configured;
  return engine::Files::instance().resourceRoot();
}

// Shifts the picture's own coordinates by the frame's corner and indexes the plane of the whole
// texture. For a frame at (10, 20) in a texture 100 wide, the pixel (3, 2) is at x = 13, y = 22,
// entry 22 * 100 + 13 = 2213.
uint8_t Picture::alphaAt(int u, int v) const {
  if (!texture || u < 0 || v < 0 || u >= static_cast<int>(width()) ||
      v >= static_cast<int>(height())) {
    return 0;
  }
  // The address stays good because std::map never moves its entries and Art erases none; a copy of
  // the picture may share it.
  if (!plane_) plane_ = &Art::instance().alpha(texture);
  const int x = static_cast<int>(rect.origin.x) + u;
  const int y = static_cast<int>(rect.origin.y) + v;
  return (*plane_)[static_cast<size_t>(y) * texture->pixelsWide() + x];
}

// Same arithmetic as alphaAt(), on a separate plane, so a check that needs only opacity does not
// pay for the colours.
Rgba Picture::pixelAt(int u, int v) const {
  if (!texture || u < 0 || v < 0 || u >= static_cast<int>(width()) ||
      v >= static_cast<int>(height())) {
    return {};
  }
  if (!colours_) colours_ = &Art::instance().pixels(texture);
  const int x = static_cast<int>(rect.origin.x) + u;
  const int y = static_cast<int>(rect.origin.y) + v;
  return (*colours_)[static_cast<size_t>(y) * texture->pixelsWide() + x];
}

// Deliberately left undeleted: the textures it holds are not released during static destruction,
// when the engine's own singletons may be gone.
Art& Art::instance() {
  static Art* art = new Art();
  return *art;
}

engine::Texture* Art::image(const std::string& path) {
  // The log map records the attempts, failed ones included, so an image that does not decode is
  // tried once and keeps its first log lines.
  if (imageLogs_.count(path)) {
    auto found = images_.find(path);
    return found == images_.end() ? nullptr : found->second.get();
  }
  resourceRoot();
  testing_support::LogCapture log;
  engine::Texture* texture = engine::TextureCache::instance().addImage(path);
  // The reference must be taken before the pool is drained below, or the texture could go with it.
  if (texture) images_[path] = engine::RefPtr<engine::Texture>(texture);
  engine::AutoreleasePool::instance().drain();  // as at the end of a frame
  imageLogs_[path] = log.lines();
  return texture;
}

const std::vector<std::string>& Art::imageLog(const std::string& path) {
  // Makes sure the attempt has been made, and with it the entry returned next.
  image(path);
  return imageLogs_[path];
}

const LoadedSheet& Art::sheet(const std::string& path) {
  auto found = sheets_.find(path);
  if (found != sheets_.end()) return found->second;
  resourceRoot();
  // Entered in the map before loading, so a sheet that fails is remembered and not tried again.
  LoadedSheet& s = sheets_[path];
  testing_support::LogCapture log;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  // Alone in the cache, so each frame is known to come from this sheet.
  cache.removeAllSpriteFrames();
  s.loaded = cache.addSpriteFramesWithFile(path);
  // The property list is read a second time, apart from the cache, to learn which frames it
  // describes. A frame the cache did not take in then shows as a name without a picture.
  if (std::optional<engine::Value> plist =
          engine::readPlistFile(engine::Files::instance().fullPath(path))) {
    s.textureName = (*plist)["texture"].asString();
    for (const auto& entry : (*plist)["frames"].asDict()) s.frameNames.push_back(entry.first);
  }
  for (const std::string& name : s.frameNames) {
    if (!cache.hasSpriteFrame(name)) continue;
    engine::SpriteFrame* frame = cache.spriteFrameByName(name);
    // The picture's texture pointer owns nothing; the reference kept on the next line is what lets
    // it be used after the cache is emptied.
    s.frames[name] = Picture{frame->getTexture(), frame->getRect(), name};
    s.texture = engine::RefPtr<engine::Texture>(frame->getTexture());  // outlives the frames
  }
  cache.removeAllSpriteFrames();
  engine::AutoreleasePool::instance().drain();  // the frames go, as at the end of a frame
  // Taken last, so that lines logged while the frames are dropped are included.
  s.logLines = log.lines();
  return s;
}

std::optional<Picture> Art::find(const std::string& name, const std::vector<std::string>& sheets) {
  if (name.find('/') != std::string::npos) {
    engine::Texture* texture = image(name);
    if (!texture) return std::nullopt;
    return Picture{texture,
                   engine::Rect(0, 0, static_cast<float>(texture->pixelsWide()),
                                static_cast<float>(texture->pixelsHigh())),
                   name};
  }
  // The sheets are tried in the order given and loaded only when the search reaches them; with a
  // name in two sheets, the first one wins.
  for (const std::string& path : sheets) {
    const LoadedSheet& s = sheet(path);
    auto frame = s.frames.find(name);
    if (frame != s.frames.end()) return frame->second;
  }
  return std::nullopt;
}

// Converts to RGBA32, whose bytes lie in the order red, green, blue, alpha on any machine, and
// keeps every fourth byte.
const std::vector<uint8_t>& Art::alpha(engine::Texture* texture) {
  auto found = alpha_.find(texture);
  if (found != alpha_.end()) return found->second;
  std::vector<uint8_t>& plane = alpha_[texture];
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(texture->surface(), SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    ADD_FAILURE() << texture->name() << ": cannot read its pixels (" << SDL_GetError() << ")";
    // A plane of zeros in the full size keeps later reads within bounds; the texture then looks
    // transparent, and the failure is reported once because the plane is cached.
    plane.assign(static_cast<size_t>(texture->pixelsWide()) * texture->pixelsHigh(), 0);
    return plane;
  }
  plane.resize(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch, as SDL may pad them beyond 4 * w bytes.
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) plane[static_cast<size_t>(y) * rgba->w + x] = row[4 * x + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return plane;
}

// The plane is sized by the texture's pixel size, the stride pixelAt() uses. Copying stops at the
// smaller of surface and texture, and whatever the surface does not reach stays transparent.
const std::vector<Rgba>& Art::pixels(engine::Texture* texture) {
  auto found = pixels_.find(texture);
  if (found != pixels_.end()) return found->second;
  std::vector<Rgba>& plane = pixels_[texture];
  plane.assign(static_cast<size_t>(texture->pixelsWide()) * texture->pixelsHigh(), Rgba{});
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(texture->surface(), SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    ADD_FAILURE() << texture->name() << ": cannot read its pixels (" << SDL_GetError() << ")";
    return plane;
  }
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && y < texture->pixelsHigh(); ++y) {
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w && x < texture->pixelsWide(); ++x) {
      plane[static_cast<size_t>(y) * texture->pixelsWide() + x] = {row[4 * x], row[4 * x + 1],
                                                                   row[4 * x + 2], row[4 * x + 3]};
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return plane;
}

ScreenArt::ScreenArt(std::string screen, std::vector<std::string> sheets)
    : screen_(std::move(screen)), sheets_(std::move(sheets)) {}

// The failure added is not fatal: the caller gets an empty answer and is expected to skip what
// depends on the picture.
std::optional<Picture> ScreenArt::get(const std::string& name) const {
  std::optional<Picture> picture = Art::instance().find(name, sheets_);
  if (!picture) {
    std::ostringstream where;
    if (name.find('/') != std::string::npos) {
      where << "no image Resources/" << name;
    } else {
      where << "no frame " << name << " in the sheets it loads (";
      for (size_t i = 0; i < sheets_.size(); ++i) where << (i ? ", " : "") << sheets_[i];
      where << ")";
    }
    ADD_FAILURE() << screen_ << ": " << where.str();
  }
  return picture;
}

// The size of the frame, not of the sheet's texture around it. A missing picture has already been
// reported by get().
std::optional<engine::Size> ScreenArt::size(const std::string& name) const {
  std::optional<Picture> picture = get(name);
  if (!picture) return std::nullopt;
  return picture->rect.size;
}

}  // namespace resource_check
