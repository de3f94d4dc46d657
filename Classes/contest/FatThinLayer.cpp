/*
 * Runs a feeding contest as a loop of timed callbacks: openDoor clears the last round and opens
 * the stage, the first dish touched starts a one-second timer, changeTime counts down to gameOver,
 * and closeDoor brings on the next mice and ends by calling openDoor again. Touches become bites
 * through touchBegan and feedFrom, and the two counts raised there are what gameOver compares.
 * characterSet picks both the frames and the places of the mice; after init it changes only in
 * closeDoor, once the result has used it.
 */
#include "Classes/contest/FatThinLayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/ContestFrame.h"
#include "Classes/contest/TallShortLayer.h"
#include "Classes/contest/fat_thin_data.h"
#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using contest::kLeft;
using contest::kRight;
using fat_thin::kTimeline;

namespace {

constexpr char kFirstSetSheet[] = "CompeteGame/image/s22ch1Pics-ipad.plist";
constexpr char kSecondSetSheet[] = "CompeteGame/image/s22ch2Pics-ipad.plist";
constexpr char kThirdSetSheet[] = "CompeteGame/image/s22ch3Pics-ipad.plist";
constexpr char kStageSheet[] = "CompeteGame/image/s22fatPics-ipad.plist";

constexpr char kBackground[] = "CompeteGame/image/s22fatbg1-ipad.png";
constexpr char kTable[] = "CompeteGame/image/s22fatbg2-ipad.png";
constexpr engine::Vec2 kTableAt(645, 187);
constexpr float kTableScaleX = 1.3f;
constexpr char kDoor[] = "CompeteGame/image/s24door-ipad.png";
constexpr char kSign[] = "CompeteGame/image/s24close-ipad.png";

constexpr char kMusic[] = "CompeteGame/audio/s22bgeat.mp3";
constexpr char kIntro[] = "CompeteGame/audio/s22fatintro.mp3";
constexpr char kDoorOpenSound[] = "CompeteGame/audio/s22dooropen.mp3";
constexpr char kDoorCloseSound[] = "CompeteGame/audio/s22taller.wav";
constexpr char kEatSound[] = "CompeteGame/audio/s22eat.wav";
constexpr char kFatVoice[] = "ListenGame/mp3/pubfat.ogg";
constexpr char kThinVoice[] = "ListenGame/mp3/pubthin.ogg";
constexpr char kResultLog[] = "zuoNumber:%d , youNumber:%d";

constexpr int kBackgroundZ = 1;
constexpr int kMouseZ = 2;
constexpr int kBackButtonZ = 3;
constexpr int kTableZ = 3;
constexpr int kTopZ = 4;  // dishes, bites, board, label, words, switch buttons
constexpr int kDoorZ = 100;

constexpr int kBoardTag = 13;
constexpr int kSignTag = 18;
// The word tags in the layout table must lie from 14 to 17, because openDoor clears this range to
// take away the last round's words.
constexpr int kFirstWordTag = 14;
constexpr int kLastWordTag = 17;
constexpr int kEatFrames = 3;

engine::AudioEngine& audio() {
  return engine::AudioEngine::instance();
}

const fat_thin::SideLayout& sideOf(int side) {
  return fat_thin::kSides[side == kLeft ? 0 : 1];
}

// A mouse frame of the set: "s22ch<set>.<side><rest>".
std::string mouseFrame(int set, int side, const char* rest) {
  return "s22ch" + std::to_string(set) + "." + sideOf(side).mouseSide + rest;
}

// Sets count from 1 and table rows from 0, so set 1 reads row 0 and set 3 reads row 2.
engine::Vec2 placeOf(int set, int side) {
  const fat_thin::MicePlaces& mice = fat_thin::kMice[(set - 1) % fat_thin::kCharacterSets];
  return side == kLeft ? mice.left : mice.right;
}

// The target is worked out from where the node stands at the call and is fixed from then on. A
// call made while an earlier move is still running starts from that half-way height.
void moveBy(engine::Node* node, float dy, double seconds) {
  if (!node) return;
  const engine::Vec2 p = node->getPosition();
  node->runAction(engine::MoveTo::create(seconds, engine::Vec2(p.x, p.y + dy)));
}

}  // namespace

FatThinLayer* FatThinLayer::create() {
  return engine::createAutoreleased<FatThinLayer>();
}

engine::Scene* FatThinLayer::scene() {
  return screen_kit::sceneWithLayer<FatThinLayer>();
}

const std::vector<std::string>& FatThinLayer::images() {
  // Built on the first call and kept for the rest of the program, so the reference handed to the
  // other contests stays valid after a layer is gone.
  static const auto* list = new std::vector<std::string>(
      screen_kit::imageList(fat_thin::kBuildImages, fat_thin::kBuildImageCount));
  return *list;
}

FatThinLayer::~FatThinLayer() = default;

bool FatThinLayer::init() {
  if (!contest::ContestLayer::init()) return false;
  characterSet = 1;
  waitingFirstTouch = true;
  acceptTouches = true;
  leftEaten = 0;
  rightEaten = 0;
  secondsLeft = kTimeline.countdownStart;

  firstSetSheet = engine::SheetLease(kFirstSetSheet);
  secondSetSheet = engine::SheetLease(kSecondSetSheet);
  thirdSetSheet = engine::SheetLease(kThirdSetSheet);
  stageSheet = engine::SheetLease(kStageSheet);

  contest::addBarButton(this, fat_thin::kBackButton, kBackButtonZ, [this] { backMenu(); });
  engine::Menu* toTallShort =
      contest::addBarButton(this, fat_thin::kSwitchBar[0], kTopZ, [this] { intoTallShort(); });
  engine::Menu* toBigSmall =
      contest::addBarButton(this, fat_thin::kSwitchBar[1], kTopZ, [this] { intoBigSmall(); });
  bubbleShake(toTallShort);
  bubbleShake(toBigSmall);

  // The mice may go in before the background because z decides what covers what: they end up over
  // the background and behind the table. characterSet must already be set, since addMouse takes
  // frame and place from it.
  leftMouse = addMouse(kLeft);
  rightMouse = addMouse(kRight);
  screen_kit::addBackdrop(this, kBackground, kBackgroundZ);
  engine::Sprite* table = engine::Sprite::create(kTable);
  table->setPosition(kTableAt);
  table->setScaleX(kTableScaleX);
  addChild(table, kTableZ);
  for (int side : {kLeft, kRight}) {
    engine::Sprite* door = engine::Sprite::create(kDoor);
    door->setPosition(sideOf(side).doorClosed);
    door->setScaleX(kTimeline.doorScaleX);
    door->setScaleY(kTimeline.doorScaleY);
    door->setFlipX(sideOf(side).doorFlipX);
    addChild(door, kDoorZ);
    (side == kLeft ? leftDoor : rightDoor) = door;
  }
  // The dish number doubles as the child tag by which touchBegan finds the dish. Places are stored
  // from index 0, so dish 1 uses entry 0.
  for (int dish = 1; dish <= fat_thin::kDishes; ++dish) {
    engine::Sprite* plate =
        engine::Sprite::createWithSpriteFrameName("s22dfeed" + std::to_string(dish) + ".png");
    plate->setPosition(fat_thin::kDishAt[dish - 1]);
    addChild(plate, kTopZ, dish);
  }

  // The first opening goes through the same method as later ones. Music and intro follow once,
  // musicAfter seconds later; later rounds call openDoor alone and so do not restart them.
  runAction(engine::Sequence::create({engine::CallFunc::create([this] { openDoor(); }),
                                      engine::DelayTime::create(kTimeline.musicAfter),
                                      engine::CallFunc::create([this] { firstInto(); })}));
  // The switch bar builds the other contests at a tap, the back button a main menu.
  ahead = screen_kit::prefetchAhead(
      {screen_kit::imageList(fat_thin::kRoundImages, fat_thin::kRoundImageCount),
       targetSceneImages(kTargetTallShortContest), BigSmallLayer::images()},
      {screen_kit::waysBackImages()});
  return true;
}

engine::Sprite* FatThinLayer::addMouse(int side) {
  engine::Sprite* mouse =
      engine::Sprite::createWithSpriteFrameName(mouseFrame(characterSet, side, ".png"));
  mouse->setPosition(placeOf(characterSet, side));
  addChild(mouse, kMouseZ, sideOf(side).mouseTag);
  return mouse;
}

void FatThinLayer::onEnter() {
  setKeypadEnabled(true);
  setTouchEnabled(true);
  contest::ContestLayer::onEnter();
}

void FatThinLayer::bubbleShake(engine::Node* node) {
  contest::bubbleShake(node);
}

void FatThinLayer::firstInto() {
  audio().playBackgroundMusic(kMusic, true);
  audio().playEffect(kIntro);
}

// Starts the first round as well as those after closeDoor. On the first call there is no sign,
// board or word yet, so the removals find nothing and the counters just get their init values
// again.
void FatThinLayer::openDoor() {
  removeChildByTag(kSignTag);
  removeChildByTag(kBoardTag);  // takes the last round's timeLabel with it
  timeLabel = nullptr;
  for (int tag = kFirstWordTag; tag <= kLastWordTag; ++tag) removeChildByTag(tag);

  waitingFirstTouch = true;
  acceptTouches = true;
  leftEaten = 0;
  rightEaten = 0;
  secondsLeft = kTimeline.countdownStart;

  engine::Sprite* board = engine::Sprite::create(contest::kTimerBoardImage);
  board->setPosition(kTimeline.boardMade);
  addChild(board, kTopZ, kBoardTag);
  timeLabel = contest::makeTimeLabel(kTimeline.countdownStart);
  timeLabel->setPosition(kTimeline.timeLabelOnBoard);
  board->addChild(timeLabel, kTopZ);

  audio().playEffect(kDoorOpenSound);
  for (int side : {kLeft, kRight}) {
    engine::Sprite* door = side == kLeft ? leftDoor : rightDoor;
    if (door) door->runAction(engine::MoveTo::create(kTimeline.doorSeconds, sideOf(side).doorOpen));
  }
}

// Touches are refused from the last second of the countdown until the next openDoor. The answer is
// false even after a hit, as a bite needs nothing but the touch's beginning.
bool FatThinLayer::touchBegan(engine::Touch* touch) {
  if (!acceptTouches) return false;
  const engine::Vec2 p = contest::loggedTouchPoint(this, touch);
  // Every dish under the finger feeds, so one touch over two dishes throws two bites.
  for (int dish = 1; dish <= fat_thin::kDishes; ++dish) {
    if (contest::childContains(this, dish, p)) feedFrom(dish);
  }
  return false;
}

// The count goes up at the tap and not when the bite lands, so a bite still in flight when touches
// close is already part of the result.
void FatThinLayer::feedFrom(int dish) {
  if (waitingFirstTouch) startCountdown();
  const int side = dish <= fat_thin::kLastLeftDish ? kLeft : kRight;
  (side == kLeft ? leftEaten : rightEaten) += 1;

  engine::Sprite* bite =
      engine::Sprite::createWithSpriteFrameName("s22dfeed" + std::to_string(dish) + ".png");
  bite->setPosition(fat_thin::kDishAt[dish - 1]);
  addChild(bite, kTopZ);
  const float turn = static_cast<float>(contest::randomBelow(kTimeline.biteTurns));
  // Flight, scaling and turning share biteFlight and so end together. A zero-length fade then
  // hides the bite in the same step that makes the mouse chew.
  bite->runAction(engine::Sequence::create({
      engine::Spawn::create({engine::MoveTo::create(kTimeline.biteFlight, sideOf(side).biteTo),
                             engine::ScaleTo::create(kTimeline.biteFlight, kTimeline.biteScale),
                             engine::RotateTo::create(kTimeline.biteFlight, turn)}),
      engine::Spawn::create(engine::FadeOut::create(0), engine::CallFunc::create([this, side] {
                              if (side == kLeft) {
                                ZeatAnimation();
                              } else {
                                YeatAnimation();
                              }
                            })),
      // Gone once eaten, so a long game does not pile up invisible bites.
      engine::CallFuncN::create([](engine::Node* node) { contest::removeFromParent(node); }),
  }));
}

// Runs once a round: waitingFirstTouch goes false here and comes back in openDoor. Without that
// guard each further tap would move the mice down again.
void FatThinLayer::startCountdown() {
  if (engine::Node* board = getChildByTag(kBoardTag)) {
    board->runAction(engine::EaseBackOut::create(
        engine::MoveTo::create(kTimeline.boardDrop, kTimeline.boardDown)));
  }
  moveBy(leftMouse, -kTimeline.miceDrop, kTimeline.miceMove);
  moveBy(rightMouse, -kTimeline.miceDrop, kTimeline.miceMove);
  schedule(
      kChangeTimeTimer, [this](float) { changeTime(); }, 1.0f);
  waitingFirstTouch = false;
}

// With a start of 15, the first tick shows 14. The fourteenth shows 1 and closes the dishes, so
// the last second takes no bites; the fifteenth shows 0, stops the timer and leaves resultDelay
// seconds before gameOver.
void FatThinLayer::changeTime() {
  secondsLeft -= 1;
  if (timeLabel) contest::showCount(timeLabel, secondsLeft);
  if (secondsLeft == 1) acceptTouches = false;
  if (secondsLeft != 0) return;
  unschedule(kChangeTimeTimer);
  contest::runAfter(this, kTimeline.resultDelay, [this] { gameOver(); });
}

void FatThinLayer::ZeatAnimation() {
  eat(kLeft);
}

void FatThinLayer::YeatAnimation() {
  eat(kRight);
}

// Shows the three eating frames and then the resting one, four in all at eatFrameSeconds each, so
// the mouse ends on its usual picture. The sound plays even when there is no mouse to animate.
void FatThinLayer::eat(int side) {
  audio().playEffect(kEatSound);
  engine::Sprite* mouse = side == kLeft ? leftMouse : rightMouse;
  if (!mouse) return;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  std::vector<engine::SpriteFrame*> frames;
  for (int i = 1; i <= kEatFrames; ++i) {
    frames.push_back(cache.spriteFrameByName(
        mouseFrame(characterSet, side, ("eat" + std::to_string(i)).c_str()) + ".png"));
  }
  frames.push_back(cache.spriteFrameByName(mouseFrame(characterSet, side, ".png")));
  mouse->runAction(
      engine::Animate::create(engine::Animation::create(frames, kTimeline.eatFrameSeconds)));
}

// With 7 bites on the left and 9 on the right, 7 < 9 makes the right mouse fat. Both mice then go
// back up by the same miceDrop that startCountdown took off.
void FatThinLayer::gameOver() {
  engine::log(kResultLog, leftEaten, rightEaten);
  // Equal counts make the left mouse the fat one.
  const int fatSide = leftEaten < rightEaten ? kRight : kLeft;
  const int thinSide = fatSide == kLeft ? kRight : kLeft;
  engine::Sprite* fat = fatSide == kLeft ? leftMouse : rightMouse;
  engine::Sprite* thin = thinSide == kLeft ? leftMouse : rightMouse;
  if (fat) fat->setDisplayFrameName(mouseFrame(characterSet, fatSide, "fat3.png"));
  if (thin) thin->setDisplayFrameName(mouseFrame(characterSet, thinSide, "fat1.png"));
  moveBy(leftMouse, kTimeline.miceDrop, kTimeline.miceMove);
  moveBy(rightMouse, kTimeline.miceDrop, kTimeline.miceMove);

  // Left word first; the fat one slides at once, the thin one after a wait.
  for (int side : {kLeft, kRight}) {
    // The path belongs to the side, while picture, tag, wait and voice depend on whether that side
    // is the fat one.
    const fat_thin::SideLayout& place = sideOf(side);
    const bool isFat = side == fatSide;
    contest::slideWord(
        this, engine::Sprite::createWithSpriteFrameName(isFat ? place.fatWord : place.thinWord),
        isFat ? place.fatWordTag : place.thinWordTag, kTopZ, {place.wordFrom, place.wordTo},
        kTimeline.wordMotion, isFat ? 0 : kTimeline.thinWordWait, [this, isFat] {
          if (isFat) {
            soundfat();
          } else {
            soundthin();
          }
        });
  }
  // This delay counts from now and not from the last word's arrival, so a longer thinWordWait or
  // word motion needs a longer curtainDelay too.
  contest::runAfter(this, kTimeline.curtainDelay, [this] { closeDoor(); });
}

void FatThinLayer::soundfat() {
  audio().playEffect(kFatVoice);
}

void FatThinLayer::soundthin() {
  audio().playEffect(kThinVoice);
}

void FatThinLayer::closeDoor() {
  // Steps through the sets in a ring: with three sets, 1 gives 2, 2 gives 3, and 3 % 3 + 1 gives
  // 1. The mice keep their old pictures until chooseMouse reads the new number.
  characterSet = characterSet % fat_thin::kCharacterSets + 1;
  audio().playEffect(kDoorCloseSound);
  for (int side : {kLeft, kRight}) {
    engine::Sprite* door = side == kLeft ? leftDoor : rightDoor;
    if (door) {
      door->runAction(engine::MoveTo::create(kTimeline.doorSeconds, sideOf(side).doorClosed));
    }
  }
  engine::Sprite* sign = engine::Sprite::create(kSign);
  sign->setPosition(kTimeline.signFrom);
  addChild(sign, kDoorZ, kSignTag);
  // The order matters: chooseMouse swaps the pair before openDoor sends the doors away, and the
  // sign has faded out by the time openDoor removes it by its tag.
  sign->runAction(engine::Sequence::create({
      engine::DelayTime::create(kTimeline.signWait),
      engine::EaseBackOut::create(engine::MoveTo::create(kTimeline.signDrop, kTimeline.signTo)),
      engine::DelayTime::create(kTimeline.signHold),
      engine::CallFunc::create([this] { chooseMouse(); }),
      engine::FadeOut::create(kTimeline.signFade),
      engine::CallFunc::create([this] { openDoor(); }),
  }));
}

// Reuses the two mouse sprites, so leftMouse and rightMouse stay valid from round to round. The
// place is set outright and does not depend on where moveBy left them.
void FatThinLayer::chooseMouse() {
  for (int side : {kLeft, kRight}) {
    engine::Sprite* mouse = side == kLeft ? leftMouse : rightMouse;
    if (!mouse) continue;
    mouse->setDisplayFrameName(mouseFrame(characterSet, side, ".png"));
    mouse->setPosition(placeOf(characterSet, side));
  }
}

void FatThinLayer::backMenu() {
  contest::leaveTo(&contest::mainMenuScene);
}

void FatThinLayer::intoTallShort() {
  contest::leaveTo(&TallShortLayer::scene);
}

void FatThinLayer::intoBigSmall() {
  contest::leaveTo(&BigSmallLayer::scene);
}
