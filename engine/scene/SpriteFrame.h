// A named rectangle of a texture (a frame of a sprite sheet, or a whole image).
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // Retains the texture. `rect` is in texture pixels, origin top-left.
  static SpriteFrame* create(Texture* texture, const Rect& rect, const std::string& name = "");
  ~SpriteFrame() override;

  Texture* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  Size getOriginalSize() const { return rect_.size; }
  // The frame's name in the cache, or the image path for whole-image frames.
  const std::string& getName() const { return name_; }

 private:
  SpriteFrame() = default;
  Texture* texture_ = nullptr;
  Rect rect_;
  std::string name_;
};

}  // namespace engine
