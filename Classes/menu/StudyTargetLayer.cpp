#include "Classes/menu/StudyTargetLayer.h"

#include "Classes/menu/VXMainScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kBackImage = "PublicImage/pubback.png";
}

StudyTargetLayer* StudyTargetLayer::create() {
  return engine::createAutoreleased<StudyTargetLayer>();
}

engine::Scene* StudyTargetLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (StudyTargetLayer* layer = create()) scene->addChild(layer);
  return scene;
}

StudyTargetLayer::~StudyTargetLayer() = default;

bool StudyTargetLayer::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  engine::Sprite* page = engine::Sprite::create("studyTarget/image/CFstudyImg-ipad.jpg");
  page->setPosition(visible.width / 2, visible.height / 2);
  page->setScaleX(1.25f);
  addChild(page, 1);

  engine::MenuItemImage* back = engine::MenuItemImage::create(
      kBackImage, kBackImage, [this](engine::MenuItem* item) { backButtonClicked(item); });
  engine::Menu* menu = engine::Menu::create({back});
  menu->setPosition(63, 707);
  addChild(menu, 3);

  setKeypadEnabled(true);
  return true;
}

void StudyTargetLayer::backButtonClicked(engine::MenuItem*) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.stopAllEffects();
  audio.stopBackgroundMusic();
  audio.playEffect("PublicAudio/pubclick.mp3");
  engine::Director::instance().replaceScene(VXMainScene::scene());
}

void StudyTargetLayer::keyBackClicked() {
  engine::Director::instance().replaceScene(VXMainScene::scene());
}
