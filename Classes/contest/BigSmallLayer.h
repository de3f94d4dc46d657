// The big/small contest: each tap on a child blows its balloon a little bigger; now and then a
// bee pops a balloon that has grown big enough. After 10 s the bigger balloon wins; a curtain of
// bubbles rises over the stage while the next pair of children (three sets in turn) comes on.
#pragma once

#include <string>
#include <vector>

#include "Classes/contest/ContestLayer.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/SheetLease.h"

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

class BigSmallLayer : public contest::ContestLayer {
 public:
  // Null when the build fails.
  static BigSmallLayer* create();
  // A new scene holding a new layer: what the other contests' switch buttons build.
  static engine::Scene* scene();

  ~BigSmallLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "BigSmallLayer"; }
  // The pictures its build asks for: what the other contests decode ahead.
  static const std::vector<std::string>& images();

  void bubbleShake(engine::Node* node);
  void addcharactor();
  void addPrompt();
  void touchLeftCH();
  void touchRightCH();
  void UpBubblesshake(engine::Sprite* sprite);
  void GameBegin();
  void addLabel();
  void changeTime();
  void randomBee();
  void addPar(engine::Sprite* sprite);
  void addPar2(engine::Sprite* sprite);
  void showResult();
  void addOne();
  void addTwo();
  void PlayBig();
  void PlaySmall();
  void bubblesIn();
  void resetGame();
  void TouchOpen(engine::Node* node);
  void backMenu();
  void intTallShort();
  void intoFatThin();

  // Timer keys on the layer.
  static constexpr char kChangeTimeTimer[] = "changeTime";
  static constexpr char kBeeTimer[] = "randomBee";

  // Round state, for tests.
  int currentSet() const { return characterSet; }
  int taps(int side) const { return side == 1 ? leftTaps : rightTaps; }
  bool isRoundStarted() const { return roundStarted; }
  engine::Label* countdownLabel() const { return timeLabel; }

 private:
  void touchChild(int side);
  void addBalloon(int side);
  void popBalloon(int side, engine::Sprite* bee);
  void slideWinner(int side);
  void slideLoser(int side);
  void scheduleBee();

  engine::Label* timeLabel = nullptr;  // non-owning; cleared when resetGame removes it
  int characterSet = 0;
  bool roundStarted = false;
  int leftTaps = 0;
  int rightTaps = 0;
  // Held from the build until the layer leaves the stage.
  engine::SheetLease childrenSheet;
  engine::SheetLease thirdSetSheet;
  engine::SheetLease stageSheet;
  engine::ImagePrefetch ahead;  // what the round and the switch bar may show next
};
