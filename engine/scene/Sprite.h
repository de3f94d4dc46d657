// Sprite: draws a texture rectangle (a whole image or a sprite-sheet frame), with flips and tint.
// A sprite whose image or frame is missing logs one line and stays an empty node.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create();                              // empty, no texture
  static Sprite* create(const std::string& imagePath);  // resource-relative image file
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);
  ~Sprite() override;

  bool init() override;
  bool initWithFile(const std::string& imagePath);
  bool initWithSpriteFrameName(const std::string& frameName);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithTexture(Texture* texture);

  const char* typeName() const override { return "Sprite"; }

  // Shows a whole texture (content size becomes the texture's size).
  void setTexture(Texture* texture);
  Texture* getTexture() const;
  void setDisplayFrame(SpriteFrame* frame);
  // Looks the frame up in the frame cache; a missing name logs and keeps the current frame.
  void setDisplayFrameName(const std::string& frameName);
  SpriteFrame* displayFrame() const { return frame_.get(); }
  bool isFrameDisplayed(SpriteFrame* frame) const { return frame_.get() == frame; }

  void setFlipX(bool flip) { flipX_ = flip; }
  void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }
  void setAdditiveBlending(bool additive) { additive_ = additive; }

  // The image file or frame name shown, for dumps ("" when empty).
  const std::string& imageName() const { return imageName_; }

  void draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) override;
  void describe(SceneWriter& writer) const override;

 private:
  RefPtr<SpriteFrame> frame_;
  // The frame's texture and rectangle (a frame never changes them), kept here so drawing reads
  // the sprite alone.
  Texture* shownTexture_ = nullptr;
  Rect shownRect_;
  bool flipX_ = false;
  bool flipY_ = false;
  bool additive_ = false;
  std::string imageName_;
};

}  // namespace engine
