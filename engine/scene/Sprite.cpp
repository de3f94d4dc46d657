/*
 * Shows a rectangle of a texture by way of a sprite frame. Every source, whether file, frame name,
 * frame or texture, ends in setTexture or setDisplayFrame, which keep the frame, the cached
 * texture and rectangle, the name and the content size in step. Drawing then needs only those
 * cached values.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
  return createAutoreleased<Sprite>();
}

// A missing image still yields an (empty) sprite, so screens build on and show what they can.
Sprite* Sprite::create(const std::string& imagePath) {
  Sprite* s = create();
  s->initWithFile(imagePath);
  return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  Sprite* s = create();
  s->initWithSpriteFrameName(frameName);
  return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* s = create();
  s->initWithSpriteFrame(frame);
  return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Sprite* s = create();
  s->initWithTexture(texture);
  return s;
}

Sprite::~Sprite() = default;

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& imagePath) {
  // Set before the load, so a dump still names an image that is missing.
  imageName_ = imagePath;
  Texture* texture = TextureCache::instance().addImage(imagePath);
  if (!texture) return false;
  setTexture(texture);
  // setTexture has put the texture's own name here; the path the caller asked for is restored.
  imageName_ = imagePath;
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  // Kept when the lookup fails, so dumps show which frame was wanted.
  imageName_ = frameName;
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
  if (!frame) return false;
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithTexture(Texture* texture) {
  if (!texture) return false;
  setTexture(texture);
  return true;
}

void Sprite::setTexture(Texture* texture) {
  // Null empties the sprite but leaves its content size, so layout that depends on it does not
  // shift.
  if (!texture) {
    frame_.reset();
    shownTexture_ = nullptr;
    return;
  }
  // The whole image is wrapped in a frame, which retains the texture; the plain pointer
  // shownTexture_ stays valid as long as frame_ holds it.
  frame_ = RefPtr<SpriteFrame>(SpriteFrame::create(
      texture, Rect(0, 0, texture->contentSize().width, texture->contentSize().height),
      texture->name()));
  shownTexture_ = texture;
  shownRect_ = frame_->getRect();
  imageName_ = texture->name();
  setContentSize(texture->contentSize());
}

Texture* Sprite::getTexture() const {
  return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  // Null keeps the current frame, which is how setDisplayFrameName ignores an unknown name.
  if (!frame) return;
  frame_ = RefPtr<SpriteFrame>(frame);
  shownTexture_ = frame->getTexture();
  shownRect_ = frame->getRect();
  imageName_ = frame->getName();
  setContentSize(frame->getOriginalSize());
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
  setDisplayFrame(SpriteFrameCache::instance().spriteFrameByName(frameName));
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) {
  if (!shownTexture_) return;
  // The rectangle selects the texture's pixels, while the content size is passed separately as the
  // size to draw.
  renderer.drawTexture(shownTexture_, shownRect_, nodeToWorld, getContentSize(), getColor(),
                       opacity, flipX_, flipY_, additive_);
}

void Sprite::describe(SceneWriter& writer) const {
  writer.set("image", imageName_);
  // Flips are written only when set, so an absent key means false.
  if (flipX_) writer.set("flipX", true);
  if (flipY_) writer.set("flipY", true);
}

}  // namespace engine
