/*
 * Builds the recommendation banner, slides it in from below and answers two touches: the close
 * button slides it out, the picture slides it out and then sends the download message. Both
 * factories store the app's address, name and package before building, one from compiled-in
 * values, the other from the stored list, and share buildWith() for the child sprites. Touches are
 * registered from onEnter() to onExit(), and both ways out remove the banner through remome().
 */
#include "Classes/plugins/ads/VXCommendSprite.h"

#include "Classes/plugins/ads/ADS.h"
#include "Classes/plugins/ads/DownloadMessage.h"
#include "Classes/plugins/ads/PublicADS.h"
#include "Classes/plugins/ads/ServiceAddresses.h"
#include "Classes/shell/JNItools.h"
#include "Classes/shell/VXUmeng.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture.h"

namespace {

// The slides are purely vertical: x stays 640 while y runs from -600 to 384 on entry and on to
// 1548 on leaving, 1164 units in the same 0.3 seconds.
constexpr engine::Vec2 kBelowScreen{640, -600};
constexpr engine::Vec2 kShown{640, 384};
constexpr engine::Vec2 kAboveScreen{640, 1548};
constexpr engine::Vec2 kClosePosition{1000, 680};
constexpr double kSlideSeconds = 0.3;
constexpr double kPulseSeconds = 0.1;
// Matches the two 0.1-second halves of the button's pulse, so the banner starts to leave as the
// pulse ends.
constexpr double kCloseWaitSeconds = 0.2;
constexpr int kCloseZOrder = 3;
constexpr int kPictureZOrder = 1;

// Deletes an object whose set-up failed, or hands it to the pool.
VXCommendSprite* finish(VXCommendSprite* banner, bool built) {
  if (!built) {
    delete banner;
    return nullptr;
  }
  banner->autorelease();
  return banner;
}

}  // namespace

VXCommendSprite* VXCommendSprite::creates(const std::string& imagePath) {
  auto* banner = new VXCommendSprite();
  banner->setAppUrl(service_addresses::kDefaultAppUrl);
  banner->setAppName(service_addresses::kDefaultAppName);
  banner->setAppPackage(service_addresses::kDefaultAppPackage);
  return finish(banner, banner->inits(imagePath));
}

VXCommendSprite* VXCommendSprite::CreateSpriteWithTexture(engine::Texture* texture) {
  auto* banner = new VXCommendSprite();
  // Without a stored list this still yields a record, its fields unset; sendMSGDownApp() checks
  // the address and name later.
  ADS* record = PublicADS::sharedPublicADS()->getLocalAds();
  engine::log("get ads locads");
  banner->setAppUrl(ADS::textOf(record->action));
  banner->setAppName(ADS::textOf(record->title));
  banner->setAppPackage(ADS::textOf(record->subtitle));
  engine::log("set msg");
  return finish(banner, banner->initSpriteWithTexture(texture));
}

bool VXCommendSprite::inits(const std::string& imagePath) {
  return buildWith(engine::Sprite::create(imagePath));
}

bool VXCommendSprite::initSpriteWithTexture(engine::Texture* texture) {
  if (!texture) {
    engine::log("###ads no picture for the banner");
    return false;
  }
  return buildWith(engine::Sprite::createWithTexture(texture));
}

bool VXCommendSprite::buildWith(engine::Sprite* pictureSprite) {
  if (!Sprite::init() || !initWithFile(kPanelImage)) return false;
  setPosition(kBelowScreen);

  closeButton = engine::Sprite::create(kCloseImage);
  closeButton->setPosition(kClosePosition);
  addChild(closeButton, kCloseZOrder);

  picture = pictureSprite;
  // Read after the panel image is loaded, since the picture is placed at half this size: a 1000 by
  // 600 panel puts it at (500, 300).
  const engine::Size size = getContentSize();
  picture->setPosition(size.width / 2, size.height / 2);
  addChild(picture, kPictureZOrder);

  runAction(engine::MoveTo::create(kSlideSeconds, kShown));
  return true;
}

void VXCommendSprite::onEnter() {
  engine::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false);
  Sprite::onEnter();
}

void VXCommendSprite::onExit() {
  engine::TouchDispatcher::instance().removeDelegate(this);
  Sprite::onExit();
}

bool VXCommendSprite::touchBegan(engine::Touch* touch) {
  // Both boxes are in the banner's own space because the sprites are its children, so the touch is
  // converted first and still matches during a slide. The close button is tested before the
  // picture and wins where they overlap, as its higher z-order suggests.
  const engine::Vec2 p = convertTouchToNodeSpace(touch);
  if (closeButton->boundingBox().containsPoint(p)) {
    closeButton->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, 1.1f),
                                                    engine::ScaleTo::create(kPulseSeconds, 1.0f)));
    runAction(engine::Sequence::create({engine::DelayTime::create(kCloseWaitSeconds),
                                        engine::MoveTo::create(kSlideSeconds, kAboveScreen),
                                        engine::CallFunc::create([this] { remome(); })}));
  } else if (picture->boundingBox().containsPoint(p)) {
    VXUmeng::event("click_ads");
    runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, kAboveScreen),
                                       engine::CallFunc::create([this] { slideAwayAndSend(); })));
  }
  // Claimed but not swallowed: the screen's own handlers still get the touch.
  return true;
}

void VXCommendSprite::slideAwayAndSend() {
  // Removal with clean-up stops this very sequence, so the message goes out from the same step,
  // after the removal, while this reference keeps the banner alive.
  engine::RefPtr<VXCommendSprite> self(this);
  remome();
  sendMSGDownApp();
}

void VXCommendSprite::remome() {
  removeFromParent(true);
}

void VXCommendSprite::sendMSGDownApp() {
  // Address and name are required; a missing package does not stop the message, which then carries
  // an empty text in its place.
  if (!appUrl || !appName || appUrl->empty() || appName->empty()) return;
  const std::string message =
      download_message::build(*appName, *appUrl, appPackage ? *appPackage : std::string());
  JNItools::callJavaStaticStringMathod("sendMSG_downApp", message.c_str());
}
