// The image lists beside the route table match what each screen's build asks for, and the
// loading screen's 0.6 s leaves its target nothing to decode on the main thread. So do the lists
// of the screens other screens build on the spot, which those have decoded ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/target_images_data.h"
#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/menu/PlayerTVEnd.h"
#include "Classes/menu/StudyTargetLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/director/Director.h"
#include "engine/render/DecodeQueue.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace {

std::vector<TargetScenes> listedTargets() {
  std::vector<TargetScenes> targets;
  for (size_t i = 0; i < target_images::kTargetImageCount; ++i) {
    const TargetScenes t = target_images::kTargetImages[i].target;
    if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
  }
  return targets;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += "\n  " + n;
  return out;
}

TEST(TargetImages, EachListedBuildAsksForExactlyItsImages) {
  ASSERT_FALSE(listedTargets().empty());
  for (TargetScenes target : listedTargets()) {
    SCOPED_TRACE(target);
    testing_support::StageHarness stage;
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.resetStats();
    ASSERT_NE(buildTargetScene(target), nullptr) << "a listed target has a screen";
    const std::vector<std::string>& listed = targetSceneImages(target);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size())
        << "no image twice";
    std::vector<std::string> sortedList = listed;
    std::sort(sortedList.begin(), sortedList.end());
    // Asked for but not listed: decoded on the spot. Listed but not asked for: decoded in vain.
    EXPECT_EQ(cache.keys(), sortedList) << "the build asked for:" << joined(cache.keys());
    EXPECT_EQ(cache.stats().unlisted, 0u);
  }
}

TEST(ScreenImages, EachScreenBuiltOnTheSpotAsksForExactlyItsImages) {
  const struct {
    const char* name;
    engine::Scene* (*build)();
    const std::vector<std::string>& images;
  } kScreens[] = {
      {"parents' page", &StudyTargetLayer::scene, StudyTargetLayer::images()},
      {"video end screen", &PlayerTVEnd::scene, PlayerTVEnd::images()},
      {"big/small contest", &BigSmallLayer::scene, BigSmallLayer::images()},
      {"fat/thin contest", &FatThinLayer::scene, FatThinLayer::images()},
      {"loading screen",
       []() -> engine::Scene* { return LoadingLayer::initWithTargetLayer(kTargetMainMenu); },
       LoadingLayer::images()},
  };
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    testing_support::StageHarness stage;
    engine::TextureCache& cache = engine::TextureCache::instance();
    ASSERT_NE(screen.build(), nullptr);
    std::vector<std::string> sorted = screen.images;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::set<std::string>(sorted.begin(), sorted.end()).size(), sorted.size())
        << "no image twice";
    EXPECT_EQ(cache.keys(), sorted) << "the build asked for:" << joined(cache.keys());
  }
}

TEST(TargetImages, AfterTheLoadingScreenTheBuildFindsEveryImageDecoded) {
  for (TargetScenes target : listedTargets()) {
    SCOPED_TRACE(target);
    testing_support::StageHarness stage;
    stage.run(LoadingLayer::initWithTargetLayer(target));
    engine::DecodeQueue::instance().waitUntilIdle();  // the workers had 0.6 s of real time
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.resetStats();
    stage.advance(0.6);
    ASSERT_NE(stage.scene(), nullptr);
    EXPECT_STRNE(stage.scene()->typeName(), "LoadingLayer") << "the target took over";
    const engine::TextureCacheStats& stats = cache.stats();
    EXPECT_EQ(stats.decodedOnMainThread() + stats.waited, 0u);
    // Images the loading screen itself shows (the black backdrop) are cached already.
    std::vector<std::string> fresh;
    for (const std::string& image : targetSceneImages(target)) {
      if (image != "UnitMenu/image/blackBg.png") fresh.push_back(image);
    }
    EXPECT_EQ(stats.ready, fresh.size());
  }
}

TEST(TargetImages, ALoadingScreenReplacedBeforeItRanLeavesNothingBehind) {
  testing_support::StageHarness stage;
  stage.run(buildTargetScene(kTargetMainMenu));
  engine::Director& director = engine::Director::instance();
  // Two routes chosen within one frame: the first loading screen never runs.
  director.replaceScene(LoadingLayer::initWithTargetLayer(kTargetFlashcards));
  director.replaceScene(LoadingLayer::initWithTargetLayer(kTargetMainMenu));
  stage.advance(1);
  ASSERT_STREQ(stage.layer()->typeName(), "VXMainScene");
  engine::DecodeQueue::instance().waitUntilIdle();
  engine::TextureCache& cache = engine::TextureCache::instance();
  // What the menu has on its way for the screens it builds at a tap is the menu's own.
  std::set<std::string> menuAhead;
  for (const auto* list :
       {&StudyTargetLayer::images(), &PlayerTVEnd::images(), &LoadingLayer::images()}) {
    menuAhead.insert(list->begin(), list->end());
  }
  for (const std::string& image : targetSceneImages(kTargetFlashcards)) {
    if (menuAhead.count(image)) continue;
    EXPECT_FALSE(cache.isAnnounced(image)) << image << ": its decode went with the screen";
    EXPECT_EQ(cache.textureForKey(image), nullptr) << image;
  }
}

}  // namespace
