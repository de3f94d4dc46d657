#include <utility>

#include "Classes/shell/Celebration.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/TargetScenes.h"
#include "bench/ScreenRows.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SheetLease.h"

namespace bench {
namespace {

engine::Scene* loadingScreen() {
  return LoadingLayer::initWithTargetLayer(kTargetMainMenu);
}

// The win celebration on a bare layer, holding the lion's sheet as a game's layer does.
class CelebrationStage : public engine::Layer {
 public:
  bool init() override {
    if (!engine::Layer::init()) return false;
    lion_ = engine::SheetLease(celebration::kLionSheet);
    playWinCelebration(this, CelebrationParams{nullptr, nullptr});
    return true;
  }

 private:
  engine::SheetLease lion_;
};

engine::Scene* celebration() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::createAutoreleased<CelebrationStage>());
  return scene;
}

}  // namespace

constexpr ScreenRow kScreenRows[] = {
    // name             target              stand-in       menu tap      backdrop  to the busiest
    // moment
    {"loading screen", 0, &loadingScreen, 0, 0, true, "advance 0.3"},
    {"main menu", kTargetMainMenu, nullptr, 0, 0, true, "advance 2"},
    {"flashcards paging", kTargetFlashcards, nullptr, 87, 484, true,
     "advance 2; tap 1213 73; advance 0.6; tap 1213 73; advance 0.6; tap 1213 73; advance 0.6; "
     "tap 1213 73; advance 0.6; tap 1213 73; advance 0.1"},
    {"win celebration", 0, &celebration, 0, 0, true, "advance 1"},
};

const size_t kScreenRowCount = sizeof(kScreenRows) / sizeof(kScreenRows[0]);

}  // namespace bench
