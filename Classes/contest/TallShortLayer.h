// The tall/short contest: each child taps a rain cloud above a young tree; every second tap the
// tree grows a step, a charged cloud flashes lightning instead and stalls its side for 1.5 s.
// After 15 s the taller tree wins; clouds close over the stage, the trees are replanted and the
// clouds open on the next round.
#pragma once

#include <string>
#include <vector>

#include "Classes/contest/ContestLayer.h"
#include "engine/scene/ImagePrefetch.h"

namespace engine {
class Label;
class Menu;
class Scene;
class Sprite;
}  // namespace engine

class TallShortLayer : public contest::ContestLayer {
 public:
  // Null when the build fails.
  static TallShortLayer* create();
  // A new scene holding a new layer: the loading screen's target 3 and the switch buttons.
  static engine::Scene* scene();

  ~TallShortLayer() override;
  bool init() override;
  void onEnter() override;
  bool touchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "TallShortLayer"; }

  void bubbleShake(engine::Node* node);
  void addCloud();
  void addPrompt();
  void addTree();
  void GameBegin();
  void addLabel();
  void changeTime();
  void pressCloud1();
  void pressCloud2();
  void rainDrops(int side);
  void randomSetLightning();
  void randomLightning(int side);
  void resetLightningFlag1();
  void resetLightningFlag2();
  void showResult();
  void addOne();
  void addTwo();
  void playPubtall();
  void playPubshort();
  void cloudsIn();
  void menuTouchAbleF();
  void resetGame();
  void cloudsOut();
  void menuTouchAbleT();
  void menuTouchAbleT2(engine::Node* node);
  void removeFormP(engine::Node* node);
  void backMenu();
  void intoBigSmall();
  void intoFatThin();

  // Timer keys on the layer.
  static constexpr char kChangeTimeTimer[] = "changeTime";
  static constexpr char kLightningTimer[] = "randomSetLightning";

  // Round state, for tests and the scene dump.
  int growth(int side) const { return side == 1 ? leftGrowth : rightGrowth; }
  int tapParity(int side) const { return side == 1 ? leftTapParity : rightTapParity; }
  bool boltArmed(int side) const { return side == 1 ? leftBoltArmed : rightBoltArmed; }
  bool isBoltShowing() const { return boltShowing; }
  bool isRoundStarted() const { return roundStarted; }
  int finalTree() const { return finalTreeNumber; }
  engine::Sprite* tree(int side) const { return side == 1 ? leftTree : rightTree; }
  engine::Label* countdownLabel() const { return timeLabel; }

 private:
  void pressCloud(int side);
  void touchPrompt(int side);
  void plantTree(int side, int picture, engine::Vec2 position);
  void growTree(int side);
  void slideWinner(int side);
  void slideLoser(int side);
  engine::Sprite* addCurtainPiece(int piece, bool opening, int tag);

  // Fields that point at nodes are non-owning and follow the node they name: replaced trees
  // are stored at once, and a removed node's field is cleared with it.
  int leftGrowth = 0;
  int rightGrowth = 0;
  engine::Sprite* leftTree = nullptr;
  engine::Sprite* rightTree = nullptr;
  engine::Label* timeLabel = nullptr;
  engine::Menu* leftCloud = nullptr;
  engine::Menu* rightCloud = nullptr;
  bool leftBoltArmed = false;
  bool rightBoltArmed = false;
  bool boltShowing = false;
  bool roundStarted = false;
  int leftTapParity = 0;
  int rightTapParity = 0;
  int finalTreeNumber = 0;
  engine::ImagePrefetch ahead;  // what the round and the switch bar may show next
};
