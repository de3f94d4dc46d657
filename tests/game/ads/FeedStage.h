// A stage with a scripted recommendation service on 127.0.0.1 and the feed client pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Classes/plugins/ads/PublicADS.h"
#include "engine/scene/Layer.h"
#include "tests/game/ads/ScriptedService.h"
#include "tests/support/StageHarness.h"

namespace ads_testing {

constexpr const char* kListPath = "/api/app/resourcelist_ng.json";
constexpr const char* kLaunchBody =
    "appId=335&fetchGroup=1&categoryName=bigandsmall&resourceType=5&pageFetchId=-1";

// A record of the list, as the service writes it; "{service}" in a text becomes the root.
std::string recordJson(int displayOrder, const std::string& original, const std::string& action,
                       const std::string& title, const std::string& subtitle);
// {"data":{"resourceList":[<records>]}} with the given comma-separated records.
std::string listJson(const std::string& records);

// The bytes of a file in Resources/ (a real picture to serve).
std::string resourceBytes(const std::string& relativePath);

// A layer that records the touches that reach it (priority 0, not swallowing).
class TouchRecordingLayer : public engine::Layer {
 public:
  static TouchRecordingLayer* create();
  bool init() override;
  bool touchBegan(engine::Touch* touch) override;
  int touchesSeen = 0;
};

class FeedStage : public ::testing::Test {
 protected:
  FeedStage();
  ~FeedStage() override;

  // The shared feed, configured as at launch but against the scripted service.
  PublicADS* feed();
  // Lets the HTTP client's responses arrive (n of them, at most 5 s) and dispatches them, then
  // lets the files they write land.
  void deliver(size_t responses);
  // Sends the list request and dispatches its response.
  void fetchList();
  // The list answers `body`; every picture path answers `picture`.
  void scriptList(const std::string& body,
                  const std::string& picture = resourceBytes("plugs/ads/images/banner.jpg"));
  std::string withRoot(std::string text) const;

  std::optional<std::string> writableFile(const std::string& name) const;
  // A layer on the stage to place banners on.
  TouchRecordingLayer* runScreen();

  testing_support::StageHarness stage;
  ScriptedService service;
};

}  // namespace ads_testing
