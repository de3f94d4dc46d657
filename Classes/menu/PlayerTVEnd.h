// The video end screen: a signboard drops in with a back button (to the main menu through the
// loading screen) and a watch-again button (the same video once more, then a fresh end screen).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

class PlayerTVEnd : public engine::Layer {
 public:
  static PlayerTVEnd* create();
  static engine::Scene* scene();

  ~PlayerTVEnd() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The buttons are handled by their menus; the layer only watches.
  bool touchBegan(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void registerWithTouchDispatcher() override;
  void keyBackClicked() override;
  const char* typeName() const override { return "PlayerTVEnd"; }
  // The pictures its build asks for: the main menu builds it at the television's tap.
  static const std::vector<std::string>& images();

  void initScreenSprite();
  // By the item's tag: 101 back, 102 watch again; any other tag does nothing.
  void buttonClicked(engine::MenuItem* item);
  void xiaobanActionDown();

  static constexpr int kTagSignboard = 210;
  static constexpr int kTagBack = 101;
  static constexpr int kTagWatchAgain = 102;

 private:
  engine::ImagePrefetch ahead;  // the loading screen its back button shows
};
