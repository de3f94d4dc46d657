// The "practice" screen: 18 pairs of sea and beach things slide onto two plates while their
// outlines slide into the scene; the child drags each thing onto its outline. Shells, corals and
// fish in the sea, a surf, then crabs, trees and people on the beach, and the win celebration.
#pragma once

#include <string>
#include <vector>

#include "Classes/seabeach/seabeach_data.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SheetLease.h"

namespace engine {
class Sprite;
}

class TreeAndSandLayer : public engine::Layer {
 public:
  // Null when the build fails.
  static TreeAndSandLayer* create();
  // A new scene holding a new layer; what the loading screen routes to.
  static engine::Scene* scene();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void keyBackClicked() override;
  const char* typeName() const override { return "TreeAndSandLayer"; }

  // The 72 sprites of the catalogue, each object and its outline, waiting off-screen.
  void allSprite();
  // Each brings in its level's pair for the current placed count, or does nothing.
  void levelSea1();
  void levelSea2();
  void levelSea3();
  void levelBeach1();
  void levelBeach2();
  void levelBeach3();
  // Each sends its level's placed things off-screen.
  void byeShelf();
  void byeCoral();
  void byeFish();
  void byeCrab();
  void byeTree();
  void comeSurf();
  void randomSound();
  void backMenu();
  void win();
  void init_Action(const std::string& stem, int count, engine::Node* node, bool loop, int reverse,
                   float secondsPerFrame);

  int getPlacedCount() const { return placedCount; }

 private:
  void bringPair(seabeach::Level level);
  void sendAway(seabeach::Level level);
  // Shows another image on the background; one the cache cannot load leaves the old one.
  void swapBackground(const char* image);
  void placeDragged(engine::Node* object, engine::Vec2 outlinePosition);
  void showReward(const seabeach::Reward& reward);
  void kickBall();
  // What follows the correct drop that made the current placed count.
  void progress();
  void runStep(seabeach::Step step);

  engine::Sprite* background = nullptr;  // a child of the layer
  int placedCount = 0;
  int draggedTag = 0;
  float dragStartX = 0;
  float dragStartY = 0;
  // The catalogue's object sprites in table order, the only nodes a touch may pick up (tag 62
  // also names an outline). They stay children of the layer for its whole life.
  engine::Sprite* objects[seabeach::kThingCount] = {};
  std::vector<engine::SheetLease> sheets;
  // The backgrounds and the surf of the later levels, the celebration's pictures and the ways
  // back.
  engine::ImagePrefetch ahead;
  engine::ImagePrefetch celebrationSoon;  // from the moment the celebration is scheduled
};
