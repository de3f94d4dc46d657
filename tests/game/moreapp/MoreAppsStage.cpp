/*
 * Builds the scripted answers, cache files and delivery steps that the catalogue tests share. An
 * icon is known by a letter, and both its address on the scripted service and its cache file name
 * are worked out from that letter, so what a test scripts and what it looks for on disk agree. A
 * test scripts its answers first, then starts the catalogue and delivers the responses.
 */
#include "tests/game/moreapp/MoreAppsStage.h"

#include "Classes/plugins/ads/GoodsCatalogue.h"
#include "Classes/plugins/ads/Md5Hex.h"
#include "engine/data/Files.h"
#include "engine/net/HttpClient.h"

namespace moreapp_testing {

std::string catalogueJson(const std::vector<std::string>& addresses) {
  std::string list;
  for (const std::string& address : addresses) {
    if (!list.empty()) list += ",";
    list += "{\"image_path\":\"" + address + "\"}";
  }
  return std::string("{\"code\":\"0\",\"obj\":{\"") + goods_catalogue::kNewGoodsGroup + "\":[" +
         list + "]}}";
}

std::string resourceBytes(const std::string& relativePath) {
  // A file that cannot be read gives an empty string here, not a failed test.
  return engine::readWholeFile(std::string(OPPOSITES_SOURCE_DIR) + "/Resources/" + relativePath)
      .value_or(std::string());
}

std::string iconPicture(int n) {
  static const char* const kPictures[] = {"moreapp/more_icon_default.png",
                                          "plugs/ads/images/Ad_no.png", "PublicImage/pubback.png"};
  // n must not be negative: -1 % 3 is -1 in C++, which would index before the array.
  return resourceBytes(kPictures[n % 3]);
}

MoreAppsStage::MoreAppsStage() {
  stage.host().setBooleanResult("isNetWorkOk", true);
}

MoreAppsStage::~MoreAppsStage() {
  // The catalogue is a singleton that would otherwise carry its state into the next test.
  VXHttpSingleton::destroyInstanceForTesting();
  engine::HttpClient::instance().shutdown();
}

std::string MoreAppsStage::iconAddress(const std::string& letter) const {
  return service.url("/icons/" + letter + ".png");
}

std::string MoreAppsStage::iconName(const std::string& letter) const {
  // The digest covers the whole address, service root included, so names cannot be written out as
  // constants.
  return md5_hex::of(iconAddress(letter)) + ".png";
}

void MoreAppsStage::scriptCatalogue(const std::vector<std::string>& letters) {
  std::vector<std::string> addresses;
  for (const std::string& letter : letters) addresses.push_back(iconAddress(letter));
  service.script(kGoodsPath, Reply{200, catalogueJson(addresses)});
}

void MoreAppsStage::scriptIcons(const std::vector<std::string>& letters, const std::string& bytes) {
  for (const std::string& letter : letters) {
    service.script("/icons/" + letter + ".png", Reply{200, bytes, "image/png"});
  }
}

void MoreAppsStage::cacheFile(const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(engine::Files::createDirectories(cachePath()));
  ASSERT_TRUE(engine::Files::instance().writeFileAtomic(cachePath() + name, bytes));
}

std::optional<std::string> MoreAppsStage::cachedFile(const std::string& name) const {
  return engine::readWholeFile(cachePath() + name);
}

void MoreAppsStage::deliver(size_t responses) {
  ASSERT_TRUE(engine::HttpClient::instance().waitForQueued(responses, 5))
      << "fewer than " << responses << " responses arrived";
  stage.frame();
  stage.landFileWork();
}

void MoreAppsStage::deliverUntilIdle(int limit) {
  // The count is read again each round because a catalogue answer can start icon requests: one
  // catalogue and three icons take four rounds.
  for (int i = 0; i < limit && engine::HttpClient::instance().inFlight() > 0; ++i) deliver(1);
  ASSERT_EQ(engine::HttpClient::instance().inFlight(), 0u);
}

}  // namespace moreapp_testing
