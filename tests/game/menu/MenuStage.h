// A stage for the menu screens, with the probes their tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/shell/ANDROIDPlayMovie.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

namespace menu_tests {

constexpr const char* kClick = "PublicAudio/pubclick.mp3";
constexpr const char* kMenuMusic = "CompeteGame/audio/s22bgballoon.mp3";

class MenuStage : public ::testing::Test {
 protected:
  // A video still waiting for its end holds a scene; hand it to the stage so it goes with it.
  void TearDown() override {
    if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
  }

  // The running screen's class: the loading screen is a scene, every other screen a layer.
  std::string screen() const {
    engine::Scene* scene = stage.scene();
    if (!scene) return "";
    if (dynamic_cast<LoadingLayer*>(scene)) return scene->typeName();
    engine::Node* layer = stage.layer();
    return layer ? layer->typeName() : "";
  }

  // The loading screen's target, or 0 when the loading screen is not running.
  int loadingTarget() const {
    auto* loading = dynamic_cast<LoadingLayer*>(stage.scene());
    return loading ? loading->targetScene : 0;
  }

  std::vector<std::string> analyticsEvents() {
    std::vector<std::string> events;
    for (const auto& call : stage.host().callsNamed("sendMSG_UmengAnalytics")) {
      events.push_back(call.stringArg.value_or(""));
    }
    return events;
  }

  int clicks() const {
    int count = 0;
    for (const std::string& line : stage.audioLog()) {
      if (line == std::string("playEffect ") + kClick) ++count;
    }
    return count;
  }

  void tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    stage.tap(stage.centreOf(node));
  }

  testing_support::StageHarness stage;
};

}  // namespace menu_tests
