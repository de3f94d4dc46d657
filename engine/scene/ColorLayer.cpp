/*
 * Draws one solid rectangle and keeps no state of its own: init stores colour, opacity and size in
 * the inherited properties, and draw and describe read from those.
 */
#include "engine/scene/ColorLayer.h"

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/StageSize.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
  return createAutoreleased<ColorLayer>(color, width, height);
}

ColorLayer* ColorLayer::create(Color4B color) {
  Size s = stageDesignSize();
  return create(color, s.width, s.height);
}

bool ColorLayer::init(Color4B color, float width, float height) {
  if (!Layer::init()) return false;
  // The colour is split: red, green and blue become the node's colour and alpha its opacity, so
  // (255, 0, 0, 128) is pure red at opacity 128.
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void ColorLayer::draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) {
  renderer.fillRect(nodeToWorld, getContentSize(), getColor(), opacity);
}

void ColorLayer::describe(SceneWriter& writer) const {
  writer.set("color", getColor());
  writer.set("width", static_cast<double>(getContentSize().width));
  writer.set("height", static_cast<double>(getContentSize().height));
}

}  // namespace engine
