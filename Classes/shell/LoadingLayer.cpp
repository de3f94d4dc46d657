/*
 * Shows a plain loading picture while the target screen's images and sounds are fetched, then
 * replaces itself with that screen. initLayer builds the picture and starts the 0.6 s delay,
 * onEnter starts the fetching, and ReplaceMySecene makes the change without asking whether the
 * fetching is complete.
 */
#include "Classes/shell/LoadingLayer.h"

#include "Classes/shell/ScreenKit.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr char kBackdrop[] = "UnitMenu/image/blackBg.png";
constexpr char kPicture[] = "Loading/image/loading.png";
}  // namespace

const std::vector<std::string>& LoadingLayer::images() {
  static const auto* list = new std::vector<std::string>{kBackdrop, kPicture};
  return *list;
}

LoadingLayer* LoadingLayer::initWithTargetLayer(TargetScenes target) {
  auto* layer = new LoadingLayer();
  if (!layer->initLayer(target)) {
    // Deleted directly, since the layer is handed to autorelease only after a successful init.
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool LoadingLayer::initLayer(TargetScenes target) {
  if (!engine::Scene::init()) return false;
  screen_kit::addBackdrop(this, kBackdrop);
  targetScene = target;
  engine::Sprite* picture = engine::Sprite::create(kPicture);
  picture->setPosition(640, 384);
  addChild(picture);
  engine::Label* label = engine::Label::create("loading...", "Helvetica-Bold", 20);
  label->setColor(engine::Color3B(255, 204, 0));
  label->setPosition(770, 410);
  addChild(label);
  runAction(engine::Sequence::create(engine::DelayTime::create(0.6),
                                     engine::CallFunc::create([this] { ReplaceMySecene(); })));
  return true;
}

void LoadingLayer::onEnter() {
  engine::Scene::onEnter();
  // Only now: the screen this one replaced has just been freed, its images with it, so the two
  // screens' images are never in memory together.
  targetImages_ = engine::ImagePrefetch(targetSceneImages(targetScene));
  // A target without sounds gets no timer.
  if (!targetSceneSounds(targetScene).empty()) {
    schedule("preload sounds", [this](float) { preloadNextSound(); });
  }
}

void LoadingLayer::preloadNextSound() {
  const std::vector<std::string>& sounds = targetSceneSounds(targetScene);
  // The number of sounds already held is the index of the next one, so each tick starts one. With
  // three sounds, ticks one to three take indices 0, 1 and 2.
  if (targetSounds_.size() < sounds.size()) {
    targetSounds_.emplace_back(std::vector<std::string>{sounds[targetSounds_.size()]});
  }
  // Checked after the addition, so the tick that takes the last sound also stops the timer.
  if (targetSounds_.size() == sounds.size()) unschedule("preload sounds");
}

void LoadingLayer::ReplaceMySecene() {
  // A target without a screen leaves the loading screen standing.
  if (engine::Scene* next = buildTargetScene(targetScene)) {
    screen_kit::showInstead(next);
  }
}
