/*
 * Makes frames that hold their own reference to their texture, so a frame keeps its picture alive
 * after a cache lets go.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const std::string& name) {
  if (!texture) return nullptr;
  SpriteFrame* frame = new SpriteFrame();
  frame->texture_ = texture;
  texture->retain();
  frame->rect_ = rect;
  frame->name_ = name;
  frame->autorelease();
  return frame;
}

SpriteFrame::~SpriteFrame() {
  if (texture_) texture_->release();
}

}  // namespace engine
