// The main menu's hook: showads asks the feed, through the placer the application hands the
// screens, and the feed places its banner on the menu layer.
#include <gtest/gtest.h>

#include "Classes/app/AppDelegate.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/plugins/ads/VXCommendSprite.h"
#include "Classes/shell/RecommendationBanner.h"
#include "tests/game/ads/FeedStage.h"

namespace ads_testing {
namespace {

class MenuBannerTest : public FeedStage {
 protected:
  // The placer outlives a test, so it is cleared here for the next one. This runs before the base
  // destructor purges the feed.
  ~MenuBannerTest() override { setRecommendationBannerPlacer(nullptr); }

  // Runs the menu with whatever placer is set at the time, so a caller arranges that state first.
  // Both the menu's own flag and its children are checked, since either could be wrong alone.
  void expectNoBannerOnShowads() {
    stage.run(VXMainScene::scene());
    auto* menu = dynamic_cast<VXMainScene*>(stage.layer());
    ASSERT_NE(menu, nullptr);
    menu->showads();
    EXPECT_FALSE(menu->isAdsShown());
    EXPECT_EQ(menu->getChildByTag(VXMainScene::kTagBanner), nullptr);
  }
};

TEST_F(MenuBannerTest, WithoutTheApplicationsPlacerNoBannerIsPlaced) {
  expectNoBannerOnShowads();
}

TEST_F(MenuBannerTest, TheApplicationTakesItsPlacerAwayWhenItGoes) {
  {
    // The inner scope destroys the application before the menu is built; the placer it connected
    // must be gone by then.
    AppDelegate app;
    AppDelegate::connectScreenServices();  // as its launch does
  }
  expectNoBannerOnShowads();
}

TEST_F(MenuBannerTest, ShowadsPlacesTheFeedsBannerOnTheMenuTwiceARun) {
  AppDelegate::connectScreenServices();
  stage.run(VXMainScene::scene());
  auto* menu = dynamic_cast<VXMainScene*>(stage.layer());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->isAdsShown()) << "nothing asks at build";

  menu->showads();
  EXPECT_TRUE(menu->isAdsShown());
  auto* banner = dynamic_cast<VXCommendSprite*>(menu->getChildByTag(VXMainScene::kTagBanner));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getZOrder(), PublicADS::kBannerZOrder);

  // Each banner is removed before the next request. The second success therefore has to come from
  // a new placement, and the final null check can't be confused by a banner left over from
  // earlier.
  menu->removeChildByTag(VXMainScene::kTagBanner);
  menu->showads();
  EXPECT_TRUE(menu->isAdsShown());
  menu->removeChildByTag(VXMainScene::kTagBanner);
  menu->showads();
  EXPECT_FALSE(menu->isAdsShown()) << "a third banner in one run is refused";
  EXPECT_EQ(menu->getChildByTag(VXMainScene::kTagBanner), nullptr);
}

}  // namespace
}  // namespace ads_testing
