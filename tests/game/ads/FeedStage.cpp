/*
 * Builds the JSON and picture bodies for the feed tests and drives the shared feed through them. A
 * test scripts the service's answers first, then sends the list request and waits for its response
 * to be queued. One stage frame then dispatches that response, and the file work it started is
 * landed last. Pictures requested while the list is handled need a further delivery of their own.
 */
#include "tests/game/ads/FeedStage.h"

#include "engine/data/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"

namespace ads_testing {

std::string recordJson(int displayOrder, const std::string& original, const std::string& action,
                       const std::string& title, const std::string& subtitle) {
  return "{\"displayOrder\":" + std::to_string(displayOrder) + ",\"original\":\"" + original +
         "\",\"action\":\"" + action + "\",\"title\":\"" + title + "\",\"subtitle\":\"" + subtitle +
         "\"}";
}

std::string listJson(const std::string& records) {
  return "{\"code\":0,\"data\":{\"resourceList\":[" + records + "]}}";
}

std::string resourceBytes(const std::string& relativePath) {
  // A file that can't be read gives an empty string, so a wrong path shows up as an empty picture
  // body, not as an error here.
  return engine::readWholeFile(std::string(OPPOSITES_SOURCE_DIR) + "/Resources/" + relativePath)
      .value_or(std::string());
}

TouchRecordingLayer* TouchRecordingLayer::create() {
  return engine::createAutoreleased<TouchRecordingLayer>();
}

bool TouchRecordingLayer::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  return true;
}

bool TouchRecordingLayer::touchBegan(engine::Touch*) {
  ++touchesSeen;
  return true;
}

FeedStage::FeedStage() = default;

FeedStage::~FeedStage() {
  // This body runs before the members are destroyed, so the service is still listening and the
  // stage still exists while the feed and the client shut down.
  PublicADS::purgeSharedPublicADS();
  // Unanswered requests and their call-backs are dropped here, on this thread.
  engine::HttpClient::instance().shutdown();
}

PublicADS* FeedStage::feed() {
  PublicADS* feed = PublicADS::sharedPublicADS();
  feed->setAdsUrl((service.root() + kListPath + "?").c_str());
  feed->setRequestData(335, "bigandsmall", 1, 5, -1);
  feed->setDisplayOrder(1);
  return feed;
}

void FeedStage::deliver(size_t responses) {
  // A fatal assertion returns from this function only; a caller carries on unless it checks
  // HasFatalFailure().
  ASSERT_TRUE(engine::HttpClient::instance().waitForQueued(responses, 5))
      << "fewer than " << responses << " responses arrived";
  stage.frame();
  stage.landFileWork();
}

void FeedStage::fetchList() {
  ASSERT_EQ(feed()->getAds(), 0);
  deliver(1);
}

void FeedStage::scriptList(const std::string& body, const std::string& picture) {
  service.script(kListPath, Reply{200, withRoot(body)});
  for (const char* path : {"/pictures/first.jpg", "/pictures/second.jpg"}) {
    service.script(path, Reply{200, picture, "image/jpeg"});
  }
}

std::string FeedStage::withRoot(std::string text) const {
  const std::string marker = "{service}";
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
    text.replace(at, marker.size(), service.root());
  }
  return text;
}

std::optional<std::string> FeedStage::writableFile(const std::string& name) const {
  return engine::readWholeFile(stage.writablePath() + name);
}

TouchRecordingLayer* FeedStage::runScreen() {
  engine::Scene* scene = engine::Scene::create();
  TouchRecordingLayer* layer = TouchRecordingLayer::create();
  scene->addChild(layer);
  stage.run(scene);
  return layer;
}

}  // namespace ads_testing
