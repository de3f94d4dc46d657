// Textures by resource path: each image is decoded once and shared.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();
  // Resource-relative (or absolute) path; null with one log line when the file is missing.
  Texture* addImage(const std::string& path);
  Texture* textureForKey(const std::string& path) const;
  void removeTextureForKey(const std::string& path);
  // Drops the textures that only the cache still holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const { return textures_.size(); }
  // The paths of the cached textures, in order (diagnostics and tests).
  std::vector<std::string> keys() const;

 private:
  std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
