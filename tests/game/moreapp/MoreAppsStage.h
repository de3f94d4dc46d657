// A stage with a scripted goods-info service on 127.0.0.1, the game's service root pointed at it
// and the host reporting a network (tests that start offline say so before the catalogue starts).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/plugins/ads/VXHttpSingleton.h"
#include "tests/game/ads/ScriptedService.h"
#include "tests/support/StageHarness.h"

namespace moreapp_testing {

using ads_testing::Reply;

constexpr const char* kGoodsPath = "/goods/goodsinfo";

// {"code":"0","obj":{"7:新品上线":[{"image_path":<address>},...]}}
std::string catalogueJson(const std::vector<std::string>& addresses);
std::string resourceBytes(const std::string& relativePath);
// One of three real pictures of different sizes (by n % 3), to stand for downloaded icons.
std::string iconPicture(int n);

class MoreAppsStage : public ::testing::Test {
 protected:
  MoreAppsStage();
  ~MoreAppsStage() override;

  // "<service>/icons/<letter>.png" and its cache name (MD5 digest + ".png").
  std::string iconAddress(const std::string& letter) const;
  std::string iconName(const std::string& letter) const;
  void scriptCatalogue(const std::vector<std::string>& letters);
  // Every icon answers these bytes (a real picture unless a test says otherwise).
  void scriptIcons(const std::vector<std::string>& letters, const std::string& bytes);
  // Puts a file into the cache folder, as an earlier run would have left it.
  void cacheFile(const std::string& name, const std::string& bytes);
  std::string cachePath() const { return stage.writablePath() + "imageCache/"; }
  std::optional<std::string> cachedFile(const std::string& name) const;

  void deliver(size_t responses);
  // Delivers responses one at a time until the catalogue is idle (at most `limit` rounds).
  void deliverUntilIdle(int limit = 20);
  VXHttpSingleton* catalogue() { return VXHttpSingleton::getInstance(); }

  testing_support::StageHarness stage;
  ads_testing::ScriptedService service;
  ads_testing::ServiceRootOverride root{service.root()};
};

}  // namespace moreapp_testing
