// The loading screen: shows its art for 0.6 s of running time, then replaces itself by a new
// scene of its target. A scene itself (not a layer), handed straight to screen_kit::showInstead.
#pragma once

#include <string>
#include <vector>

#include "Classes/shell/TargetScenes.h"
#include "engine/audio/SoundLease.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Scene.h"

class LoadingLayer : public engine::Scene {
 public:
  // Callers: screen_kit::showInstead(LoadingLayer::initWithTargetLayer(n)). Null when the build
  // fails.
  static LoadingLayer* initWithTargetLayer(TargetScenes target);
  bool initLayer(TargetScenes target);
  void ReplaceMySecene();
  void onEnter() override;
  const char* typeName() const override { return "LoadingLayer"; }
  // The pictures its build asks for: what screens that may lead here have decoded ahead.
  static const std::vector<std::string>& images();

  TargetScenes targetScene = kTargetMainMenu;

 private:
  // The target's images, decoded on worker threads during the 0.6 s this screen shows (from
  // its entry on).
  engine::ImagePrefetch targetImages_;
  // The target's sounds, preloaded one a frame: decoding them all in its build took a frame of
  // 50 ms (the flashcards' 27), one sound is a few milliseconds on a frame that has nothing else
  // to do.
  std::vector<engine::SoundLease> targetSounds_;
  void preloadNextSound();
};
