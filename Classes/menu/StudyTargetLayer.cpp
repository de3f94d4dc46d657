/*
 * Shows one picture with a back button and returns to a newly built main menu. The button and the
 * back key both end in replaceWithMainMenu, but only the button first stops the sounds and clicks.
 * The menu is built directly, without the loading screen, which is why init asks for its pictures
 * ahead.
 */
#include "Classes/menu/StudyTargetLayer.h"

#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr char kBackdrop[] = "studyTarget/image/CFstudyImg-ipad.jpg";
}  // namespace

const std::vector<std::string>& StudyTargetLayer::images() {
  static const auto* list = new std::vector<std::string>{kBackdrop, screen_kit::kBackButtonImage};
  return *list;
}

StudyTargetLayer* StudyTargetLayer::create() {
  return engine::createAutoreleased<StudyTargetLayer>();
}

engine::Scene* StudyTargetLayer::scene() {
  return screen_kit::sceneWithLayer<StudyTargetLayer>();
}

StudyTargetLayer::~StudyTargetLayer() = default;

bool StudyTargetLayer::init() {
  if (!engine::Layer::init()) return false;
  screen_kit::addBackdrop(this, kBackdrop, 1);
  screen_kit::addBackButton(this, engine::Vec2(63, 707), 3, [this] { backButtonClicked(); });

  setKeypadEnabled(true);
  ahead = screen_kit::prefetchAhead({targetSceneImages(kTargetMainMenu)});
  return true;
}

void StudyTargetLayer::backButtonClicked() {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // Silence comes before the click; the other way round, stopAllEffects could cut the click off
  // too.
  audio.stopAllEffects();
  audio.stopBackgroundMusic();
  screen_kit::playClick();
  replaceWithMainMenu();
}

void StudyTargetLayer::keyBackClicked() {
  replaceWithMainMenu();
}

void StudyTargetLayer::replaceWithMainMenu() {
  // When no menu scene can be built, this page stays up.
  if (engine::Scene* menu = buildTargetScene(kTargetMainMenu)) {
    screen_kit::showInstead(menu);
  }
}
