/*
 * Runs the board as an endless cycle of two action chains: drop, swing and lift on the board
 * sprite, and a wait on the layer itself, so stopping the board's actions leaves the wait alone.
 * When the wait ends and the catalogue has icons, the board is lifted, gets its next icon out of
 * sight, and both chains start again. The place in the catalogue is kept in VXHttpSingleton; the
 * layer holds only sprites and geometry. The board and the icon item must exist before the cycle
 * starts.
 */
#include "Classes/plugins/ads/VXMoreIconLayer.h"

#include "Classes/plugins/ads/VXHttpSingleton.h"
#include "Classes/shell/JNItools.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

namespace {

// The board swings about this point, and boardX, restingY and hiddenY place this same point, so
// changing it moves both the pivot and the picture.
constexpr engine::Vec2 kBoardAnchor{0.52f, 0.67f};
constexpr float kBoardScale = 0.5f;
constexpr engine::Vec2 kIconPosition{120, 130};
constexpr engine::Color3B kPressedTint{166, 166, 166};
constexpr int kZOrder = 1;

// A drop takes 0.3 + 0.6 + 0.3 = 1.2 s before the swing starts. The wait starts together with the
// drop, so kWaitSeconds must stay longer than that.
constexpr double kDropDelay = 0.3;
constexpr double kDropSeconds = 0.6;
constexpr double kSettleDelay = 0.3;
constexpr double kSwingSeconds = 2;
constexpr float kSwingDegrees = 12;
constexpr double kStraightenSeconds = 0.3;
constexpr double kLiftDelay = 0.2;
constexpr double kLiftSeconds = 0.6;

// Shows the texture in the sprite's current rectangle (the default icon's size).
void showInCurrentRect(engine::Node* image, engine::Texture* texture) {
  auto* sprite = dynamic_cast<engine::Sprite*>(image);
  if (!sprite || !sprite->displayFrame()) return;
  sprite->setDisplayFrame(
      engine::SpriteFrame::create(texture, sprite->displayFrame()->getRect(), texture->name()));
}

}  // namespace

VXMoreIconLayer* VXMoreIconLayer::createTheMoreIcon() {
  return engine::createAutoreleased<VXMoreIconLayer>();
}

bool VXMoreIconLayer::init() {
  if (!Layer::init()) return false;
  boardX = 100;
  winSize = engine::Director::instance().getWinSize();
  dropFactor = 0.5f;

  board = engine::Sprite::create(kBoardImage);
  board->setAnchorPoint(kBoardAnchor);
  board->setScale(kBoardScale);
  // Starts above the top edge: on a screen 768 high hiddenY is 768 + 0.5 * 400 = 968 and restingY
  // 798. Needs winSize and dropFactor set first.
  board->setPosition(boardX, hiddenY());
  addChild(board, kZOrder, kTag);

  engine::Sprite* normal = engine::Sprite::create(kDefaultIcon);
  engine::Sprite* pressed = engine::Sprite::create(kDefaultIcon);
  pressed->setColor(kPressedTint);
  iconItem = engine::MenuItemSprite::create(
      normal, pressed, [this](engine::MenuItem* item) { menuItemSelected(item); });
  iconItem->setTag(kTag);
  iconItem->setPosition(kIconPosition);
  engine::Menu* menu = engine::Menu::create({iconItem});
  menu->setAnchorPoint(engine::Vec2(0, 0));
  menu->setPosition(0, 0);
  board->addChild(menu, kZOrder, kTag);

  changeTheIconImage();
  actionTheBoardDown();
  actionTheBoardUp();
  return true;
}

void VXMoreIconLayer::actionTheBoardDown() {
  board->runAction(engine::Sequence::create({
      engine::DelayTime::create(kDropDelay),
      engine::EaseBackOut::create(
          engine::MoveTo::create(kDropSeconds, engine::Vec2(boardX, restingY()))),
      engine::DelayTime::create(kSettleDelay),
      engine::CallFunc::create([this] { actionTheBoardRepeat(); }),
  }));
}

void VXMoreIconLayer::actionTheBoardRepeat() {
  board->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseSineInOut::create(engine::RotateTo::create(kSwingSeconds, kSwingDegrees)),
      engine::EaseSineInOut::create(engine::RotateTo::create(kSwingSeconds, -kSwingDegrees)))));
}

void VXMoreIconLayer::actionTheBoardUp() {
  runAction(engine::Sequence::create(engine::DelayTime::create(kWaitSeconds),
                                     engine::CallFunc::create([this] { callBackTheBoardUp(); })));
}

void VXMoreIconLayer::callBackTheBoardUp() {
  if (VXHttpSingleton::getInstance()->getIconsArray().empty()) {
    actionTheBoardUp();  // nothing to rotate to yet: stay down and look again later
    return;
  }
  // The swing repeats for ever; unless it is stopped here it would go on turning the board while
  // the next action straightens it.
  board->stopAllActions();
  board->runAction(engine::Sequence::create({
      engine::RotateTo::create(kStraightenSeconds, 0),
      engine::DelayTime::create(kLiftDelay),
      engine::EaseBackIn::create(
          engine::MoveTo::create(kLiftSeconds, engine::Vec2(boardX, hiddenY()))),
      engine::CallFunc::create([this] { callBackTheBoardUpFinished(); }),
  }));
}

// The lift takes 0.3 + 0.2 + 0.6 = 1.1 s and the new wait starts only here, so a full round lasts
// 17.1 s.
void VXMoreIconLayer::callBackTheBoardUpFinished() {
  changeTheIconImage();
  actionTheBoardUp();
  actionTheBoardDown();
}

void VXMoreIconLayer::changeTheIconImage() {
  VXHttpSingleton* catalogue = VXHttpSingleton::getInstance();
  const std::vector<std::string> icons = catalogue->getIconsArray();
  const int count = static_cast<int>(icons.size());
  engine::log("icons count:%d", count);
  if (count == 0) {
    catalogue->downloadTheIcons();
    return;
  }
  int index = catalogue->getRotationIndex();
  if (index < 0 || index >= count) index = 0;  // the list may have changed since it was stored
  // Looks at each icon once at most. With three icons and index 2, a missing file for icon 2 leads
  // on to icon 0, and 1 is stored for the next round. When no file exists, picture and index both
  // stay.
  for (int looked = 0; looked < count; ++looked, index = (index + 1) % count) {
    const std::string& name = icons[index];
    engine::log("changeIcon:%s", name.c_str());
    // A name can be listed without its file, since the catalogue also adds icons whose write
    // failed.
    if (!catalogue->isFileExist(name)) continue;
    catalogue->setRotationIndex((index + 1) % count);
    setTheIconImage(catalogue->getImageIconFullPath(name));
    return;
  }
}

void VXMoreIconLayer::setTheIconImage(const std::string& path) {
  engine::log("setTheIconImage:%s", path.c_str());
  // A picture that does not decode has logged its line in the cache; the icon stays as it is.
  engine::Texture* texture = engine::TextureCache::instance().addImage(path);
  if (!texture) return;
  // Both images change, so a press shows the same app, only tinted.
  showInCurrentRect(iconItem->normalImage(), texture);
  showInCurrentRect(iconItem->selectedImage(), texture);
}

void VXMoreIconLayer::menuItemSelected(engine::MenuItem* item) {
  engine::AudioEngine::instance().playEffect(kTapSound);
  if (item && item->getTag() == kTag) JNItools::callJavaStaticVoidMathod("sendMSG_toMore");
}
