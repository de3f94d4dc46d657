/*
 * Builds the main menu and routes its presses. init creates the panel layer and takes the sprite
 * sheet before initScreenSprite, which needs both to fill the panel from its layout file. The
 * television, the panel buttons and the activity items all end in buttonClicked, which knows a
 * node only by its tag; menuCallback first turns an item's tag into such an action tag. The video
 * gets its end scene in advance, the activities go through the loading screen, and the parents
 * button has its own way in parentsRead.
 */
#include "Classes/menu/VXMainScene.h"

#include "Classes/menu/MenuPanelLayout.h"
#include "Classes/menu/PlayerTVEnd.h"
#include "Classes/menu/StudyTargetLayer.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "Classes/shell/JNItools.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/RecommendationBanner.h"
#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/VXUmeng.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kPageName = "VXMainScene";
constexpr const char* kSheet = "UnitMenu/image/unitMenu.plist";
constexpr const char* kPanelLayout = "UnitMenu/image/UnitMenuList.plist";
constexpr const char* kMusic = "CompeteGame/audio/s22bgballoon.mp3";

// The four activity buttons and how each floats: one move out, one move back, forever.
struct FloatingButton {
  const char* image;
  engine::Vec2 position;
  double outSeconds;
  engine::Vec2 outBy;
  double backSeconds;
  engine::Vec2 backBy;
};

// The order matters: items are tagged by counting up from kTagFirstActivityItem, so the first
// picture ends at route 104 and the last at 107. The two moves of each button cancel out, as 20
// and -20 do, so none drifts away over time.
constexpr FloatingButton kActivityButtons[] = {
    {"UnitMenu/image/m_learn.png", {87, 484}, 1.0, {20, 0}, 1.0, {-20, 0}},
    {"UnitMenu/image/m_listen.png", {321, 400}, 1.1, {0, 20}, 1.05, {0, -20}},
    {"UnitMenu/image/m_practice.png", {945, 473}, 1.2, {0, -20}, 1.1, {0, 20}},
    {"UnitMenu/image/m_play.png", {1188, 415}, 1.15, {-20, 0}, 1.0, {20, 0}},
};

// What each activity action sends and where it leads.
struct ActivityRoute {
  int tag;
  const char* event;
  TargetScenes target;
};

constexpr ActivityRoute kActivityRoutes[] = {
    {104, "learn", kTargetFlashcards},
    {105, "listen", kTargetListenGame},
    {106, "practice", kTargetSeaAndBeach},
    {107, "play", kTargetTallShortContest},
};

constexpr const char* kMovieEvent = "movie";
constexpr int kVideoNumber = 1;

// The fading black cover over the whole stage. Its picture, blackBg.png, is 1024x768 of one colour
// throughout, so one texel of that colour stretched over the same 1280x768 draws the very same
// pixels; decoding the picture was the longest wait of the menu's build, and so of the launch.
constexpr engine::Color4B kCoverColour(0, 0, 0, 150);
constexpr float kCoverWidth = 1024 * screen_kit::kBackdropScaleX;
constexpr float kCoverHeight = 768;
// Over the backdrop and the television (z 9 at most), but under the panel at 99, the activity menu
// at 100 and the parents button at 211, so those are not darkened while the cover fades.
constexpr int kCoverZ = 98;

engine::Sprite* addBlackCover(engine::Node* parent) {
  engine::Sprite* cover = engine::Sprite::createWithTexture(
      engine::Texture::createFilled(1, 1, kCoverColour, "menu:black cover"));
  cover->setPosition(640, 384);
  // The texture is a single texel, so the scale is the size itself.
  cover->setScaleX(kCoverWidth);
  cover->setScaleY(kCoverHeight);
  parent->addChild(cover, kCoverZ);
  return cover;
}

engine::Sprite* placedSprite(const char* image, float x, float y) {
  engine::Sprite* sprite = engine::Sprite::create(image);
  sprite->setPosition(x, y);
  return sprite;
}

}  // namespace

VXMainScene* VXMainScene::create() {
  return engine::createAutoreleased<VXMainScene>();
}

engine::Scene* VXMainScene::scene() {
  return screen_kit::sceneWithLayer<VXMainScene>();
}

VXMainScene::~VXMainScene() {
  // Pairs with beginLogPageView in init, so one page view spans the life of the layer, not each
  // entry and exit.
  VXUmeng::endLogPageView(kPageName);
}

bool VXMainScene::init() {
  if (!engine::Layer::init()) return false;
  adsShown = false;
  VXUmeng::beginLogPageView(kPageName);

  // The panel is never shown, but its buttons still answer touches (see touchBegan).
  panelLayer = engine::Layer::create();
  // Touches are converted into the panel's own space before they are tested, so this shift moves
  // the touch areas along with the pictures. The bar at 116 in the panel lies at 116 - 142 = -26
  // on the menu layer.
  panelLayer->setPosition(0, -142);
  addChild(panelLayer, 99);
  panelLayer->setVisible(false);
  panelLayer->setTouchEnabled(false);

  // Needed before initScreenSprite, which creates the panel's sprites by frame name. The touch
  // handlers ask for further frames by name later, so the lease is kept in a member for as long as
  // the layer lives.
  sheet = engine::SheetLease(kSheet);

  parentsButton = placedSprite("UnitMenu/image/anniou1.png", 1159, 714);
  addChild(parentsButton, 211, kTagParentsButton);
  addChild(placedSprite("UnitMenu/image/bg.jpg", 640, 384), -1);
  addChild(placedSprite("UnitMenu/image/zi.png", 657, 643), 0);

  initScreenSprite();

  blackCover = addBlackCover(this);
  blackCover->runAction(engine::FadeOut::create(0.1));
  // Most of its buttons lead through the loading screen.
  ahead = screen_kit::prefetchAhead({LoadingLayer::images()},
                                    {StudyTargetLayer::images(), PlayerTVEnd::images()});
  return true;
}

void VXMainScene::initScreenSprite() {
  addChild(placedSprite("UnitMenu/image/dianshi0001.png", 637, 385), 0);

  tvButton = placedSprite("UnitMenu/image/niou.png", 611, 361);
  tvButton->setScale(1.45f);
  addChild(tvButton, 9, kTagTvButton);
  // The pulse returns to 1.45, the scale set just above, so the loop repeats without a jump. One
  // round takes 1.1 + 1.15 = 2.25 seconds.
  tvButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(1.1, 1.6f), engine::ScaleTo::create(1.15, 1.45f))));

  engine::Sprite* bar = placedSprite("UnitMenu/image/btnBg.png", 640, 116);
  bar->setScaleX(1.25f);
  panelLayer->addChild(bar, -1);

  for (const PanelSpriteEntry& entry : readMenuPanelLayout(kPanelLayout)) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(entry.frameName);
    sprite->setFlipX(entry.flipX);
    sprite->setFlipY(entry.flipY);
    sprite->setPosition(static_cast<float>(entry.x), static_cast<float>(entry.y));
    // This decides more than the look: pressToggle chooses between the show and the hide picture
    // by their visibility.
    sprite->setVisible(!entry.hidden);
    if (entry.tag != 0) {
      panelLayer->addChild(sprite, entry.z, entry.tag);
    } else {
      panelLayer->addChild(sprite, entry.z);
    }
  }

  // Alpha 0 makes the area clear; it is there only for its box, which pressToggle tests.
  engine::ColorLayer* toggleArea =
      engine::ColorLayer::create(engine::Color4B(255, 255, 255, 0), 150, 150);
  toggleArea->setPosition(0, 130);
  panelLayer->addChild(toggleArea, 10, kTagToggleHitArea);

  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu, 100);

  int tag = kTagFirstActivityItem;
  for (const FloatingButton& button : kActivityButtons) {
    engine::Sprite* selected = engine::Sprite::create(button.image);
    selected->setScale(0.9f);
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(engine::Sprite::create(button.image), selected,
                                       [this](engine::MenuItem* sender) { menuCallback(sender); });
    item->setPosition(button.position);
    item->setTag(tag++);
    menu->addChild(item);
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(button.outSeconds, button.outBy),
                                 engine::MoveBy::create(button.backSeconds, button.backBy))));
  }
}

void VXMainScene::onEnter() {
  // Started on each entry because onExit stops it.
  engine::AudioEngine::instance().playBackgroundMusic(kMusic, true);
  setKeypadEnabled(true);
  setTouchEnabled(true);
  engine::Layer::onEnter();
}

void VXMainScene::onExit() {
  engine::TouchDispatcher::instance().removeDelegate(this);
  engine::AudioEngine::instance().stopBackgroundMusic();
  engine::Layer::onExit();
}

void VXMainScene::registerWithTouchDispatcher() {
  // Not swallowing: the activity buttons' menu must still see every touch.
  engine::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false);
}

void VXMainScene::keyBackClicked() {
  JNItools::callJavaPaseKeyBack();
}

void VXMainScene::buttonClicked(engine::Node* sender) {
  if (!sender) return;
  const int tag = sender->getTag();
  // The video has no entry in kActivityRoutes, since it takes neither the click sound nor the
  // loading screen.
  if (tag == kTagTvButton) {
    VXUmeng::event(kMovieEvent);
    engine::Scene* endScreen = PlayerTVEnd::scene();
    endScreen->retain();  // passes to the player, which shows the scene when the video ends
    ANDROIDPlayMovie::create(endScreen)->PlayVideo(kVideoNumber);
    return;
  }
  // The event and the click come before the loading layer is made, so they happen even when none
  // is returned and the menu stays.
  for (const ActivityRoute& route : kActivityRoutes) {
    if (route.tag != tag) continue;
    VXUmeng::event(route.event);
    screen_kit::playClick();
    if (LoadingLayer* loading = LoadingLayer::initWithTargetLayer(route.target)) {
      screen_kit::showInstead(loading);
    }
    return;
  }
}

void VXMainScene::menuCallback(engine::MenuItem* item) {
  // buttonClicked reads nothing but the tag, so a bare sprite that is never added to the scene can
  // carry it. Item 10083 gives 10083 - 9977 = 106, the practice route.
  engine::Sprite* action = engine::Sprite::create();
  action->setTag(item->getTag() - kItemToActionOffset);
  buttonClicked(action);
}

void VXMainScene::parentsRead() {
  VXUmeng::event("parents");
  screen_kit::playClick();
  // The page is built right here, with no loading screen between, so its pictures are among those
  // init asks for ahead.
  screen_kit::showInstead(StudyTargetLayer::scene());
}

void VXMainScene::showads() {
  adsShown = placeRecommendationBanner(this);
}

void VXMainScene::openMoreAppView() {
  screen_kit::playClick();
}
