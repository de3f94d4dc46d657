#include "Classes/app/AppDelegate.h"

#include "Classes/plugins/ads/PublicADS.h"
#include "Classes/plugins/ads/ServiceAddresses.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "Classes/shell/RecommendationBanner.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

bool placeFeedBanner(engine::Node* parent) {
  return PublicADS::sharedPublicADS()->setADsShow(parent);
}

}  // namespace

AppDelegate::~AppDelegate() {
  // What the launch handed the screens goes with the application: a placer left behind would
  // make a fresh feed that nothing has configured.
  setRecommendationBannerPlacer(nullptr);
  PublicADS::purgeSharedPublicADS();
}

engine::Scene* AppDelegate::buildFirstScene() {
  return buildTargetScene(kTargetMainMenu);
}

void AppDelegate::connectScreenServices() {
  setRecommendationBannerPlacer(&placeFeedBanner);
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::instance();
  director.setDesignResolution(1280, 768);
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);
  connectScreenServices();

  PublicADS* feed = PublicADS::sharedPublicADS();
  feed->setAdsUrl(service_addresses::feedListUrl().c_str());
  feed->setRequestData(335, "bigandsmall", 1, 5, -1);
  feed->setDisplayOrder(1);
  feed->getAds();  // sends from a worker thread; the launch does not wait

  engine::Scene* scene = buildFirstScene();
  scene->retain();  // passes to the player, which hands it to the director after the video
  ANDROIDPlayMovie* player = ANDROIDPlayMovie::create(scene);
  player->PlayVideo();
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director& director = engine::Director::instance();
  director.stopAnimation();
  director.pause();
  engine::AudioEngine::instance().pauseBackgroundMusic();
  engine::AudioEngine::instance().stopAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director& director = engine::Director::instance();
  director.resume();
  director.startAnimation();
  engine::AudioEngine::instance().resumeBackgroundMusic();
}
