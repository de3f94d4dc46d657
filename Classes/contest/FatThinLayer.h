// The fat/thin contest: each tap on one of a side's three dishes throws a bite to that side's
// mouse. After 15 s the mouse that ate more turns fat and the other thin; doors slide shut, a
// sign drops over them, the next pair of mice (three sets in turn) sits down and the doors open.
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

class FatThinLayer : public contest::ContestLayer {
 public:
  // Null when the build fails.
  static FatThinLayer* create();
  // A new scene holding a new layer: what the other contests' switch buttons build.
  static engine::Scene* scene();

  ~FatThinLayer() override;
  bool init() override;
  void onEnter() override;
  bool touchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "FatThinLayer"; }
  // The pictures its build asks for: what the other contests decode ahead.
  static const std::vector<std::string>& images();

  void bubbleShake(engine::Node* node);
  void openDoor();
  void changeTime();
  void ZeatAnimation();
  void YeatAnimation();
  void gameOver();
  void soundfat();
  void soundthin();
  void closeDoor();
  void chooseMouse();
  void firstInto();
  void backMenu();
  void intoTallShort();
  void intoBigSmall();

  // Timer key on the layer.
  static constexpr char kChangeTimeTimer[] = "changeTime";

  // Round state, for tests.
  int currentSet() const { return characterSet; }
  int eaten(int side) const { return side == 1 ? leftEaten : rightEaten; }
  int secondsShown() const { return secondsLeft; }
  bool isWaitingFirstTouch() const { return waitingFirstTouch; }
  bool isAcceptingTouches() const { return acceptTouches; }
  engine::Label* countdownLabel() const { return timeLabel; }
  engine::Sprite* mouse(int side) const { return side == 1 ? leftMouse : rightMouse; }

 private:
  void feedFrom(int dish);
  void eat(int side);
  void startCountdown();
  engine::Sprite* addMouse(int side);

  int characterSet = 0;
  int leftEaten = 0;
  int rightEaten = 0;
  int secondsLeft = 0;
  bool waitingFirstTouch = false;
  bool acceptTouches = false;
  // Non-owning; timeLabel is renewed with its board at every openDoor.
  engine::Label* timeLabel = nullptr;
  engine::Sprite* leftDoor = nullptr;
  engine::Sprite* rightDoor = nullptr;
  engine::Sprite* leftMouse = nullptr;
  engine::Sprite* rightMouse = nullptr;
  // Held until the layer is destroyed.
  engine::SheetLease firstSetSheet;
  engine::SheetLease secondSetSheet;
  engine::SheetLease thirdSetSheet;
  engine::SheetLease stageSheet;
  engine::ImagePrefetch ahead;  // what the round and the switch bar may show next
};
