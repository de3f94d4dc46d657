/*
 * Lays out the screen shown after a video and leads on from it. init puts up the backdrop, the
 * veil and a signboard waiting above the stage, and a delayed action then drops the signboard in.
 * Each signboard button sits in a one-item menu whose callback lands in buttonClicked, where the
 * item's tag picks the way. Back leaves through the loading screen, as the back key does, while
 * watch again hands a fresh end scene to the video player.
 */
#include "Classes/menu/PlayerTVEnd.h"

#include "Classes/shell/ANDROIDPlayMovie.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ScreenKit.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kVideoNumber = 1;
// The main menu's handler priority: one above the lowest.
constexpr int kTouchPriority = -2147483647;

struct SignboardButton {
  const char* image;
  int tag;
  engine::Vec2 position;  // of its one-item menu, in the signboard's space
};

constexpr char kBackdrop[] = "UnitMenu/image/tvendbg.jpg";
constexpr char kVeil[] = "UnitMenu/image/blackBg.png";
constexpr char kSignboard[] = "UnitMenu/image/xiaoban.png";

constexpr SignboardButton kSignboardButtons[] = {
    {"UnitMenu/image/endtvback.png", PlayerTVEnd::kTagBack, {165, 197}},
    {"UnitMenu/image/endtvresume.png", PlayerTVEnd::kTagWatchAgain, {384, 197}},
};

// Shared by the back button and the back key, so both make the click sound. When no loading layer
// is returned, nothing is replaced and the end screen stays up.
void leaveForMainMenu() {
  screen_kit::playClick();
  if (LoadingLayer* loading = LoadingLayer::initWithTargetLayer(kTargetMainMenu)) {
    // The scenes stacked under the end screen (the menu the video was started from, the end
    // screens of earlier watch-agains) leave with it. Kept, every video would hold one more menu
    // for the rest of the run.
    screen_kit::showInstead(loading);
  }
}

}  // namespace

PlayerTVEnd* PlayerTVEnd::create() {
  return engine::createAutoreleased<PlayerTVEnd>();
}

engine::Scene* PlayerTVEnd::scene() {
  return screen_kit::sceneWithLayer<PlayerTVEnd>();
}

// The list is built on the first call and never freed, so the reference stays good for the rest of
// the run. Button pictures come from kSignboardButtons, so a new button is listed without a change
// here: three fixed paths and two buttons give five.
const std::vector<std::string>& PlayerTVEnd::images() {
  static const auto* list = [] {
    auto* paths = new std::vector<std::string>{kBackdrop, kVeil, kSignboard};
    for (const SignboardButton& button : kSignboardButtons) paths->push_back(button.image);
    return paths;
  }();
  return *list;
}

PlayerTVEnd::~PlayerTVEnd() = default;

bool PlayerTVEnd::init() {
  if (!engine::Layer::init()) return false;
  screen_kit::addBackdrop(this, kBackdrop, -1);
  initScreenSprite();
  // The signboard is looked up by its tag only when the second is over, so it must have been added
  // under kTagSignboard by then. With the half second of the drop it comes to rest about 1.5
  // seconds after the start.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0),
                                     engine::CallFunc::create([this] { xiaobanActionDown(); })));
  ahead = screen_kit::prefetchAhead({LoadingLayer::images()});
  return true;
}

void PlayerTVEnd::initScreenSprite() {
  // The veil has the same z as the signboard, 2, so only the order of adding keeps it underneath.
  screen_kit::addBackdrop(this, kVeil, 2);

  // Starts above the top edge of the stage; xiaobanActionDown drops it in.
  engine::Sprite* signboard = engine::Sprite::create(kSignboard);
  signboard->setPosition(640, 1050);
  addChild(signboard, 2, kTagSignboard);

  // The menus are children of the signboard, so the buttons travel with it as it drops. The tag
  // goes on the item as well as on its menu because buttonClicked is handed the item.
  for (const SignboardButton& button : kSignboardButtons) {
    engine::Sprite* selected = engine::Sprite::create(button.image);
    selected->setScale(1.1f);
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(engine::Sprite::create(button.image), selected,
                                       [this](engine::MenuItem* sender) { buttonClicked(sender); });
    item->setTag(button.tag);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(button.position);
    signboard->addChild(menu, 8, button.tag);
  }
}

void PlayerTVEnd::xiaobanActionDown() {
  if (engine::Node* signboard = getChildByTag(kTagSignboard)) {
    // The target is an absolute place: from 1050 down to 515, a fall of 535 in half a second with
    // a bounce at the end.
    signboard->runAction(
        engine::EaseBounceOut::create(engine::MoveTo::create(0.5, engine::Vec2(640, 515))));
  }
}

void PlayerTVEnd::onEnter() {
  setTouchEnabled(true);
  setKeypadEnabled(true);
  engine::Layer::onEnter();
}

void PlayerTVEnd::onExit() {
  // Takes back the registration made in registerWithTouchDispatcher, so the dispatcher is not left
  // with a layer that has gone.
  engine::TouchDispatcher::instance().removeDelegate(this);
  engine::AudioEngine::instance().stopBackgroundMusic();
  engine::Layer::onExit();
}

bool PlayerTVEnd::touchBegan(engine::Touch*) {
  return false;
}

void PlayerTVEnd::touchEnded(engine::Touch*) {}

void PlayerTVEnd::registerWithTouchDispatcher() {
  engine::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false);
}

void PlayerTVEnd::keyBackClicked() {
  leaveForMainMenu();
}

void PlayerTVEnd::buttonClicked(engine::MenuItem* item) {
  if (!item) return;
  switch (item->getTag()) {
    case kTagBack:
      leaveForMainMenu();
      break;
    case kTagWatchAgain: {
      screen_kit::playClick();
      // A new scene, not this one again, so its signboard starts above the stage once more. It is
      // built before the video starts, because the player needs it in hand when the video ends.
      engine::Scene* next = PlayerTVEnd::scene();
      next->retain();  // passes to the player, which shows the scene when the video ends
      ANDROIDPlayMovie::create(next)->PlayVideo(kVideoNumber);
      break;
    }
    default:
      break;
  }
}
