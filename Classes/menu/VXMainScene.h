// The main menu: the television with its pulsing play button, four floating activity buttons, the
// parents button and a hidden bottom panel whose buttons still answer touches.
#pragma once

#include <string>

#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SheetLease.h"

namespace engine {
class MenuItem;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class VXMainScene : public engine::Layer {
 public:
  static VXMainScene* create();
  static engine::Scene* scene();

  ~VXMainScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void registerWithTouchDispatcher() override;
  void keyBackClicked() override;
  const char* typeName() const override { return "VXMainScene"; }

  void initScreenSprite();
  // Acts by the node's tag: 103 the video, 104..107 the activities; any other tag does nothing.
  void buttonClicked(engine::Node* sender);
  void menuCallback(engine::MenuItem* item);
  void parentsRead();

  // Recommendation hooks; nothing in the game calls them.
  void showads();
  void openMoreAppView();

  bool isAdsShown() const { return adsShown; }

  // The touch handler's priority: one above the lowest, so the menu sees every touch first.
  static constexpr int kTouchPriority = -2147483647;

  // Node tags on the menu layer.
  static constexpr int kTagParentsButton = 11;
  static constexpr int kTagBanner = 252;  // placed by the recommendation feed
  static constexpr int kTagTvButton = 103;
  static constexpr int kTagFirstActivityItem = 10081;
  // An activity item's tag minus this is the action tag handed to buttonClicked.
  static constexpr int kItemToActionOffset = 9977;
  // Node tags inside the panel.
  static constexpr int kTagToggleHitArea = 29;
  static constexpr int kTagHidePicture = 98;
  static constexpr int kTagShowPicture = 99;

 private:
  void pressPanelButton(engine::Sprite* button);
  void pressPanelWord(engine::Sprite* word);
  bool pressToggle(engine::Touch* touch);
  // Scale up, wait and act: what a release inside a panel button starts.
  void runPanelAction(engine::Node* button);
  void setPanelFrame(int tag, const std::string& frameName);

  bool adsShown = false;
  engine::Sprite* parentsButton = nullptr;
  engine::Sprite* tvButton = nullptr;
  engine::Layer* panelLayer = nullptr;
  engine::Sprite* blackCover = nullptr;
  engine::SheetLease sheet;
  // The parents' page and the video's end screen, built at a tap, and the loading screen.
  engine::ImagePrefetch ahead;
  engine::Sprite* pressedButton = nullptr;
  engine::Sprite* pressedWord = nullptr;
};
