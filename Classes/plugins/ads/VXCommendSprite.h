// The recommendation banner: a panel that slides up into the middle of the screen with the app's
// picture and a close button. A tap on the picture slides it away and asks the host to download
// the app; a tap on the close button just slides it away. It sees every touch first and claims
// it without swallowing, so the screen under it stays usable.
#pragma once

#include <optional>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Texture;
}

class VXCommendSprite : public engine::Sprite, public engine::TouchDelegate {
 public:
  static constexpr const char* kPanelImage = "plugs/ads/images/Ad_bg.png";
  static constexpr const char* kCloseImage = "plugs/ads/images/Ad_no.png";
  // One above the lowest integer: ahead of every other handler.
  static constexpr int kTouchPriority = -2147483647;

  // With the default record and the picture from the image file (auto-released, or null).
  static VXCommendSprite* creates(const std::string& imagePath);
  // With the record of the stored list and the given picture (auto-released, or null; a null
  // texture builds nothing).
  static VXCommendSprite* CreateSpriteWithTexture(engine::Texture* texture);

  bool inits(const std::string& imagePath);
  bool initSpriteWithTexture(engine::Texture* texture);

  void setAppUrl(const std::string& text) { appUrl = text; }
  void setAppName(const std::string& text) { appName = text; }
  void setAppPackage(const std::string& text) { appPackage = text; }
  const std::optional<std::string>& getAppUrl() const { return appUrl; }
  const std::optional<std::string>& getAppName() const { return appName; }
  const std::optional<std::string>& getAppPackage() const { return appPackage; }

  // Sends the download message when the address and the name are both set and non-empty.
  void sendMSGDownApp();
  // Removes the banner from its parent, stopping its actions.
  void remome();

  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch* touch) override;
  engine::Ref* touchDelegateOwner() override { return this; }
  const char* typeName() const override { return "VXCommendSprite"; }

  engine::Sprite* getCloseButton() const { return closeButton; }
  engine::Sprite* getPicture() const { return picture; }

 private:
  // Panel, close button and picture; `picture` is already made (or null when it could not be).
  bool buildWith(engine::Sprite* pictureSprite);
  void slideAwayAndSend();

  engine::Sprite* closeButton = nullptr;
  engine::Sprite* picture = nullptr;
  std::optional<std::string> appUrl;
  std::optional<std::string> appName;
  std::optional<std::string> appPackage;
};
