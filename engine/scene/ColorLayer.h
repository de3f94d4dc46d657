// A layer filled with one colour at an opacity; its size is its content size.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
 public:
  static ColorLayer* create(Color4B color, float width, float height);
  static ColorLayer* create(Color4B color);  // the whole stage
  bool init(Color4B color, float width, float height);
  const char* typeName() const override { return "ColorLayer"; }

  void draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) override;
  void describe(SceneWriter& writer) const override;
};

}  // namespace engine
