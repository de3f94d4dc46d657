// What the resource check reads: the asset manifest, and the art under Resources/ as the engine
// loads it. Every image is decoded once per process and every sheet loaded once, however many
// checks ask for them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace resource_check {

struct ManifestFile {
  std::string path;
  std::string kind;     // image, sheet, sheet-texture, sound, particles, data
  std::string texture;  // sheets: the texture's resource path
  std::string by;       // the asset builder that wrote it, e.g. sounds/effects
  int width = 0, height = 0;
  int frames = 0;  // sheets: number of frames
  uint64_t bytes = 0;
  double seconds = 0;  // sounds
};

struct ManifestFrame {
  std::string sheet;
  std::string name;
  int width = 0, height = 0;
};

struct TouchTarget {
  std::string name;
  std::string note;
  int width = 0, height = 0;
};

struct Manifest {
  std::vector<ManifestFile> files;
  std::vector<ManifestFrame> frames;
  std::vector<TouchTarget> touchTargets;
  std::string error;  // why the manifest could not be read; empty when it was

  const ManifestFile* file(const std::string& path) const;
  const TouchTarget* touchTarget(const std::string& name) const;
};

// assets/manifest of the source tree, read on first use.
const Manifest& manifest();

// The resource root the engine reads from, ending with '/'.
std::string resourceRoot();

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A whole image or a frame of a sheet, as the engine holds it.
struct Picture {
  Picture() = default;
  Picture(engine::Texture* t, const engine::Rect& r, std::string n)
      : texture(t), rect(r), name(std::move(n)) {}

  engine::Texture* texture = nullptr;
  engine::Rect rect;  // texture pixels, origin top-left
  std::string name;   // frame name or image path, for messages

  float width() const { return rect.size.width; }
  float height() const { return rect.size.height; }
  // Opacity of the pixel at (u, v) of the picture, origin top-left; 0 outside it.
  uint8_t alphaAt(int u, int v) const;
  // Colour and opacity of the pixel at (u, v), origin top-left; transparent outside it.
  Rgba pixelAt(int u, int v) const;

 private:
  mutable const std::vector<uint8_t>* plane_ = nullptr;  // the texture's, found on first use
  mutable const std::vector<Rgba>* colours_ = nullptr;   // likewise
};

struct LoadedSheet {
  bool loaded = false;
  std::string textureName;                // as the sheet's property list names it
  std::vector<std::string> frameNames;    // every frame the property list describes
  std::map<std::string, Picture> frames;  // the frames the engine's frame cache took in
  engine::RefPtr<engine::Texture> texture;
  std::vector<std::string> logLines;  // what the engine logged while loading it
};

class Art {
 public:
  static Art& instance();

  // Decoded through the engine's texture cache; null when the image does not decode.
  engine::Texture* image(const std::string& path);
  // Lines the engine logged while decoding `path` (empty when it decoded quietly).
  const std::vector<std::string>& imageLog(const std::string& path);
  // Loaded alone into the engine's frame cache, its frames kept, the cache emptied again.
  const LoadedSheet& sheet(const std::string& path);
  // A path with a folder names an image file; a bare name a frame of one of `sheets`.
  std::optional<Picture> find(const std::string& name, const std::vector<std::string>& sheets);

  // Opacity plane of a texture, row by row, made on first use.
  const std::vector<uint8_t>& alpha(engine::Texture* texture);
  // Its pixels, row by row, made on first use.
  const std::vector<Rgba>& pixels(engine::Texture* texture);

 private:
  Art() = default;
  std::map<std::string, engine::RefPtr<engine::Texture>> images_;
  std::map<std::string, std::vector<std::string>> imageLogs_;
  std::map<std::string, LoadedSheet> sheets_;
  std::map<const engine::Texture*, std::vector<uint8_t>> alpha_;
  std::map<const engine::Texture*, std::vector<Rgba>> pixels_;
};

// The art one screen uses: image files by path and frames of the sheets it loads. Lookups of
// missing art add a test failure naming the screen and the picture, and answer nothing.
class ScreenArt {
 public:
  ScreenArt(std::string screen, std::vector<std::string> sheets);
  std::optional<Picture> get(const std::string& name) const;
  std::optional<engine::Size> size(const std::string& name) const;
  const std::string& screen() const { return screen_; }
  const std::vector<std::string>& sheets() const { return sheets_; }

 private:
  std::string screen_;
  std::vector<std::string> sheets_;
};

}  // namespace resource_check
