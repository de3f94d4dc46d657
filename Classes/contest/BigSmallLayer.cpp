/*
 * Runs the balloon contest as a chain of timers and action callbacks. init builds the stage under
 * a curtain; the first tap on a child with a prompt calls GameBegin, and the landed board starts
 * the countdown and the bee timer. Taps set a balloon's scale, a bee's arrival puts a fresh
 * balloon in its place, and showResult compares the two scales. bubblesIn then covers the stage,
 * resetGame swaps the children, and TouchOpen opens the next round. The methods find their sprites
 * by tag, so an old sprite has to go before its successor is added.
 */
#include "Classes/contest/BigSmallLayer.h"

#include <cstdio>

#include "Classes/contest/ContestFrame.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/contest/TallShortLayer.h"
#include "Classes/contest/big_small_data.h"
#include "Classes/shell/FrameAnimation.h"
#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using big_small::kTimeline;
using contest::kLeft;
using contest::kRight;

namespace {

constexpr char kChildrenSheet[] = "CompeteGame/image/s22Bigch1ch2Pics-ipad.plist";
constexpr char kThirdSetSheet[] = "CompeteGame/image/s22Bigch3Pics-ipad.plist";
constexpr char kStageSheet[] = "CompeteGame/image/s22BigPics-ipad.plist";

constexpr char kBackground[] = "CompeteGame/image/s22bigbg-ipad.jpg";
constexpr char kBunchFrame[] = "s22bubbles.png";
constexpr char kBeeFrame[] = "s22bee1.png";
constexpr char kBeeStem[] = "s22bee";
constexpr int kBeeFrames = 2;
constexpr char kCurtain[] = "CompeteGame/image/s22clourbubles-ipad.png";

constexpr char kMusic[] = "CompeteGame/audio/s22bgballoon.mp3";
constexpr char kIntro[] = "CompeteGame/audio/s22bigintro.mp3";
constexpr char kBlowSound[] = "CompeteGame/audio/s22blow.wav";
constexpr char kSwaySound[] = "CompeteGame/audio/s22balloon.mp3";
constexpr char kBeeSound[] = "CompeteGame/audio/s22bee.wav";
constexpr char kPopSound[] = "CompeteGame/audio/s22blowout.mp3";
constexpr char kCurtainSound[] = "CompeteGame/audio/s22change1.wav";
constexpr char kBigVoice[] = "PublicAudio/pubbig.wav";
constexpr char kSmallVoice[] = "PublicAudio/pubsmall.wav";

constexpr int kBackgroundZ = 1;
constexpr int kStageZ = 2;  // bunches, children, balloons
constexpr int kTopZ = 3;    // prompts, board, label, words, buttons
constexpr int kBeeZ = 10;
constexpr int kBurstZ = 100;
// Above the bees and the bursts as well, so that the curtain hides the whole stage during the
// swap.
constexpr int kCurtainZ = 1001;
constexpr float kCurtainScale = 2;
constexpr int kChildBlowFrames = 3;

// Has to equal a bar button's tag in the data table: setButtonOn does nothing for a tag that is
// not found.
constexpr int kTallShortButtonTag = 2;
constexpr int kBoardTag = 13;
constexpr int kCurtainTag = 14;

// Bottom middle: a balloon scaled about this point grows upwards while its foot stays in place.
const engine::Vec2 kFootAnchor(0.5f, 0);

engine::AudioEngine& audio() {
  return engine::AudioEngine::instance();
}

// Any side other than kLeft gives the right row. The set table is indexed with side - 1 instead,
// so the two sides have to be 1 and 2.
const big_small::SideTags& sideOf(int side) {
  return big_small::kSides[side == kLeft ? 0 : 1];
}

// Any set number other than 1 and 2 shows the third set.
int setIndex(int characterSet) {
  // Set 1 gives index 0 and set 2 gives 1; set 3 gives 2.
  return characterSet == 1 || characterSet == 2 ? characterSet - 1 : 2;
}

// Part of the child frame names, so the spelling has to match the sheets.
const char* sideName(int side) {
  return side == kLeft ? "left" : "right";
}

}  // namespace

BigSmallLayer* BigSmallLayer::create() {
  return engine::createAutoreleased<BigSmallLayer>();
}

engine::Scene* BigSmallLayer::scene() {
  return screen_kit::sceneWithLayer<BigSmallLayer>();
}

const std::vector<std::string>& BigSmallLayer::images() {
  // Built on the first call and kept to the end of the program, so callers may hold the reference.
  static const auto* list = new std::vector<std::string>(
      screen_kit::imageList(big_small::kBuildImages, big_small::kBuildImageCount));
  return *list;
}

BigSmallLayer::~BigSmallLayer() = default;

bool BigSmallLayer::init() {
  if (!contest::ContestLayer::init()) return false;
  // Set before addcharactor, which picks frames and places by it.
  characterSet = 1;
  // The sprites below are made from frame names, so the sheets are leased before the first of
  // them.
  childrenSheet = engine::SheetLease(kChildrenSheet);
  thirdSetSheet = engine::SheetLease(kThirdSetSheet);
  stageSheet = engine::SheetLease(kStageSheet);

  contest::addBarButton(this, big_small::kBackButton, kTopZ, [this] { backMenu(); });
  engine::Menu* toFatThin =
      contest::addBarButton(this, big_small::kSwitchBar[0], kTopZ, [this] { intoFatThin(); });
  engine::Menu* toTallShort =
      contest::addBarButton(this, big_small::kSwitchBar[1], kTopZ, [this] { intTallShort(); });
  // The bob starts from the button's present position, which addBarButton has already set.
  bubbleShake(toFatThin);
  bubbleShake(toTallShort);

  screen_kit::addBackdrop(this, kBackground, kBackgroundZ);
  for (int side : {kLeft, kRight}) {
    engine::Sprite* bunch = engine::Sprite::createWithSpriteFrameName(kBunchFrame);
    bunch->setPosition(sideOf(side).bunchAt);
    bunch->setAnchorPoint(kFootAnchor);
    addChild(bunch, kStageZ, sideOf(side).bunch);
  }

  // The children come first: addPrompt reads their positions.
  addcharactor();
  addPrompt();

  engine::Sprite* curtain = engine::Sprite::create(kCurtain);
  curtain->setPosition(kTimeline.openingCurtainFrom);
  curtain->setScale(kCurtainScale);
  addChild(curtain, kCurtainZ, kCurtainTag);
  // The first round opens through the same TouchOpen as the later ones; only the curtain's start
  // and its time differ.
  curtain->runAction(engine::Sequence::create(
      engine::MoveTo::create(kTimeline.openingCurtainSeconds, kTimeline.curtainTo),
      engine::CallFuncN::create([this](engine::Node* node) { TouchOpen(node); })));
  // The switch bar builds the other contests at a tap, the back button a main menu.
  ahead = screen_kit::prefetchAhead(
      {screen_kit::imageList(big_small::kRoundImages, big_small::kRoundImageCount),
       targetSceneImages(kTargetTallShortContest), FatThinLayer::images()},
      {screen_kit::waysBackImages()});
  return true;
}

void BigSmallLayer::onEnter() {
  audio().playBackgroundMusic(kMusic, true);
  setKeypadEnabled(true);
  setTouchEnabled(true);
  contest::ContestLayer::onEnter();
}

void BigSmallLayer::onExit() {
  contest::ContestLayer::onExit();
  // Only init takes these leases, so a layer that has left the stage is not meant to come back;
  // the switch buttons build a new one.
  childrenSheet.release();
  thirdSetSheet.release();
  stageSheet.release();
}

void BigSmallLayer::bubbleShake(engine::Node* node) {
  contest::bubbleShake(node);
}

// Ends the opening curtain and each round's curtain. It gives back the touch that changeTime and
// bubblesIn took away, and plays the intro at the start of every round.
void BigSmallLayer::TouchOpen(engine::Node* node) {
  contest::removeFromParent(node);
  setTouchEnabled(true);
  contest::setButtonOn(getChildByTag(kTallShortButtonTag), true);
  audio().playEffect(kIntro);
}

void BigSmallLayer::addcharactor() {
  const int set = setIndex(characterSet);
  for (int side : {kLeft, kRight}) {
    char frame[64];
    // Set 1 on the left gives "s22BSch1left1.png", the first frame of the blowing animation that
    // touchChild runs.
    std::snprintf(frame, sizeof frame, "s22BSch%d%s1.png", set + 1, sideName(side));
    engine::Sprite* child = engine::Sprite::createWithSpriteFrameName(frame);
    child->setPosition(big_small::kSets[set][side - 1].child);
    addChild(child, kStageZ, sideOf(side).child);
    addBalloon(side);
  }
  // Both balloons are new, so the counts that their scales are worked out from start again at 0.
  leftTaps = 0;
  rightTaps = 0;
}

// Serves a new set and a popped balloon alike. The caller removes the old balloon first, as both
// carry the same tag.
void BigSmallLayer::addBalloon(int side) {
  const big_small::SetSide& place = big_small::kSets[setIndex(characterSet)][side - 1];
  engine::Sprite* balloon = engine::Sprite::createWithSpriteFrameName(place.balloon);
  balloon->setPosition(place.balloonAt);
  balloon->setAnchorPoint(kFootAnchor);
  balloon->setScale(static_cast<float>(kTimeline.balloonStart));
  addChild(balloon, kStageZ, sideOf(side).balloon);
}

void BigSmallLayer::addPrompt() {
  for (int side : {kLeft, kRight}) {
    engine::Node* child = getChildByTag(sideOf(side).child);
    // A prompt sits on its child's position; with no child it would go to the origin.
    contest::addPrompt(this, child ? child->getPosition() : engine::Vec2(), sideOf(side).prompt);
  }
}

// Three passes over the stage: prompts, bunches, children. They do not exclude one another, so one
// tap can start the round and also count as the first blow, and a point inside both children's
// boxes blows both balloons.
bool BigSmallLayer::touchBegan(engine::Touch* touch) {
  const engine::Vec2 p = contest::loggedTouchPoint(this, touch);
  for (int side : {kLeft, kRight}) {
    const big_small::SideTags& tags = sideOf(side);
    if (getChildByTag(tags.prompt) && contest::childContains(this, tags.child, p)) {
      // The other child keeps its prompt until it is tapped too; the flag stops that later tap
      // from dropping a second board.
      if (!roundStarted) GameBegin();
      removeChildByTag(tags.prompt);
    }
  }
  for (int side : {kLeft, kRight}) {
    if (contest::childContains(this, sideOf(side).bunch, p)) {
      UpBubblesshake(static_cast<engine::Sprite*>(getChildByTag(sideOf(side).bunch)));
    }
  }
  for (int side : {kLeft, kRight}) {
    if (contest::childContains(this, sideOf(side).child, p)) {
      touchChild(side);
      audio().playEffect(kBlowSound);
    }
  }
  return true;
}

void BigSmallLayer::touchLeftCH() {
  touchChild(kLeft);
}

void BigSmallLayer::touchRightCH() {
  touchChild(kRight);
}

// Plays the blowing frames and resizes the balloon. The scale is worked out from the tap count
// rather than added to the old scale, so equal counts give exactly equal scales on both sides.
void BigSmallLayer::touchChild(int side) {
  char stem[32];
  std::snprintf(stem, sizeof stem, "s22BSch%d%s", setIndex(characterSet) + 1, sideName(side));
  runNumberedFrameAnimation(stem, kChildBlowFrames, getChildByTag(sideOf(side).child), false, 0,
                            kTimeline.childFrameSeconds);
  int& taps = side == kLeft ? leftTaps : rightTaps;
  taps += 1;
  // Worked out in double and kept in single precision: the tie table depends on this rounding.
  const double scale = kTimeline.balloonStart + kTimeline.balloonPerTap * taps;
  if (engine::Node* balloon = getChildByTag(sideOf(side).balloon)) {
    balloon->setScale(static_cast<float>(scale));
  }
}

void BigSmallLayer::UpBubblesshake(engine::Sprite* sprite) {
  // A bunch that is still swaying ignores the tap; a second sway would pull against the first.
  if (!sprite || sprite->numberOfRunningActions() != 0) return;
  audio().playEffect(kSwaySound);
  // The draw adds 0 up to swaySpan - 1, so a span of 3 gives swayFrom, swayFrom + 1 or swayFrom +
  // 2. The bunch turns to a, then to -a, then upright.
  const float a = static_cast<float>(kTimeline.swayFrom + contest::randomBelow(kTimeline.swaySpan));
  sprite->runAction(engine::Sequence::create({engine::RotateTo::create(kTimeline.swayOut, a),
                                              engine::RotateTo::create(kTimeline.swayBack, -a),
                                              engine::RotateTo::create(kTimeline.swayHome, 0)}));
}

void BigSmallLayer::GameBegin() {
  // Set before the board drops, so taps during the fall do not start the round again. The
  // countdown begins only when the board has landed.
  roundStarted = true;
  contest::dropTimerBoard(this, kTimeline.boardFrom, kTimeline.boardTo, kBoardTag, kTopZ,
                          [this] { addLabel(); });
}

void BigSmallLayer::addLabel() {
  timeLabel = contest::makeTimeLabel(kTimeline.countdownStart);
  timeLabel->setPosition(kTimeline.timeLabelAt);
  addChild(timeLabel, kTopZ);
  // One tick a second. The label's own text is the counter, so nothing else holds the time left.
  schedule(
      kChangeTimeTimer, [this](float) { changeTime(); }, 1.0f);
  scheduleBee();
}

// Each wait is drawn anew. The timer would repeat at one fixed interval, so randomBee removes it
// when it fires and calls this again after sending a bee.
void BigSmallLayer::scheduleBee() {
  const unsigned interval =
      kTimeline.beeIntervalFrom + contest::randomBelow(kTimeline.beeIntervalSpan);
  schedule(
      kBeeTimer, [this](float) { randomBee(); }, static_cast<float>(interval));
}

void BigSmallLayer::changeTime() {
  if (!timeLabel) return;
  // From a start of 10 the tenth tick shows 0 and passes this line. Touch and both timers then
  // stop, so no tap or new bee changes the scales before showResult reads them; a bee already
  // flying keeps its action.
  if (contest::countDownLabel(timeLabel) != 0) return;
  unschedule(kChangeTimeTimer);
  setTouchEnabled(false);
  unschedule(kBeeTimer);
  contest::runAfter(this, kTimeline.resultDelay, [this] { showResult(); });
}

void BigSmallLayer::randomBee() {
  audio().playEffect(kBeeSound);
  unschedule(kBeeTimer);
  // Auto-released: a bee that is not sent is freed with the frame.
  engine::Sprite* bee = engine::Sprite::createWithSpriteFrameName(kBeeFrame);
  runNumberedFrameAnimation(kBeeStem, kBeeFrames, bee, true, 0, kTimeline.beeFrameSeconds);
  const int side =
      contest::randomBelow(kTimeline.beeDraws) < kTimeline.beeLeftBelow ? kLeft : kRight;
  engine::Node* balloon = getChildByTag(sideOf(side).balloon);
  if (!balloon || balloon->getScale() < kTimeline.beeMinScale) {
    // No bee comes, and none for the rest of the round. Its animation would keep it alive.
    bee->stopAllActions();
    return;
  }
  const engine::Vec2 at = balloon->getPosition();
  const float scale = balloon->getScale();
  bee->setPosition(at.x, kTimeline.beeStartY);
  addChild(bee, kBeeZ);
  // The balloon stands on its foot, so the target lies a share of its scaled height above at.y.
  // Place and scale are read at departure: taps made during the flight do not move the target.
  bee->runAction(engine::Sequence::create(
      engine::MoveTo::create(
          kTimeline.beeFlight,
          engine::Vec2(at.x, at.y + scale * kTimeline.beeBalloonHeight * kTimeline.beeHeightShare)),
      engine::CallFuncN::create([this, side](engine::Node* node) {
        // The side is captured at departure, so the bee pops the balloon it was sent to.
        if (side == kLeft) {
          addPar(static_cast<engine::Sprite*>(node));
        } else {
          addPar2(static_cast<engine::Sprite*>(node));
        }
      })));
  // The next wait runs from this bee's departure, not from its arrival.
  scheduleBee();
}

void BigSmallLayer::addPar(engine::Sprite* sprite) {
  popBalloon(kLeft, sprite);
}

void BigSmallLayer::addPar2(engine::Sprite* sprite) {
  popBalloon(kRight, sprite);
}

// Takes the bee away, bursts the balloon and puts a fresh one in its place. The burst is placed
// first, because it needs the old balloon's position; the removal comes before addBalloon, because
// both balloons share a tag. The count goes back to 0, or the next tap would bring back the old
// size.
void BigSmallLayer::popBalloon(int side, engine::Sprite* bee) {
  contest::removeFromParent(bee);
  const big_small::SideTags& tags = sideOf(side);
  if (engine::Node* balloon = getChildByTag(tags.balloon)) {
    engine::ParticleSystem* burst =
        engine::ParticleSystem::create(big_small::kBursts[setIndex(characterSet)]);
    burst->setPosition(balloon->getPositionX(), balloon->getPositionY() + kTimeline.burstAbove);
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, kBurstZ);
  }
  removeChildByTag(tags.balloon);
  audio().playEffect(kPopSound);
  addBalloon(side);
  (side == kLeft ? leftTaps : rightTaps) = 0;
}

// Scales decide, not taps: a pop sets its side back to the starting size. A lead below winBy on
// either side is a tie, which shows no words and goes on to the curtain after its own delay.
void BigSmallLayer::showResult() {
  const engine::Node* leftBalloon = getChildByTag(sideOf(kLeft).balloon);
  const engine::Node* rightBalloon = getChildByTag(sideOf(kRight).balloon);
  const float left = leftBalloon ? leftBalloon->getScale() : 0;
  const float right = rightBalloon ? rightBalloon->getScale() : 0;
  const float leftLead = left - right;
  const float rightLead = right - left;
  double curtainDelay = kTimeline.curtainAfterTie;
  // Scales of 1.5 and 1.2 give leads of about 0.3 and -0.3: left wins if winBy is below that 0.3.
  // With a positive winBy at most one side can pass.
  if (leftLead >= kTimeline.winBy) {
    slideWinner(kLeft);
    curtainDelay = kTimeline.curtainAfterWinner;
  } else if (rightLead >= kTimeline.winBy) {
    slideWinner(kRight);
    curtainDelay = kTimeline.curtainAfterWinner;
  }
  contest::runAfter(this, curtainDelay, [this] { bubblesIn(); });
}

// Slides the winner's word in and speaks it on arrival; after the gap the other side's word
// follows.
void BigSmallLayer::slideWinner(int side) {
  const big_small::SideTags& tags = sideOf(side);
  contest::slideFirstWord(
      this, engine::Sprite::createWithSpriteFrameName(tags.bigWord), tags.word, kTopZ,
      tags.wordPath, kTimeline.wordMotion, [this] { PlayBig(); }, kTimeline.secondWordGap,
      [this, side] {
        // The winner's side picks the opposite word: a left win calls addOne, which slides the
        // right one.
        if (side == kLeft) {
          addOne();
        } else {
          addTwo();
        }
      });
}

void BigSmallLayer::slideLoser(int side) {
  const big_small::SideTags& tags = sideOf(side);
  // No delay here, as slideFirstWord has already waited out the gap. The word uses the same tag as
  // a winner's word on that side, so resetGame clears either.
  contest::slideWord(this, engine::Sprite::createWithSpriteFrameName(tags.smallWord), tags.word,
                     kTopZ, tags.wordPath, kTimeline.wordMotion, 0, [this] { PlaySmall(); });
}

void BigSmallLayer::addOne() {
  slideLoser(kRight);
}

void BigSmallLayer::addTwo() {
  slideLoser(kLeft);
}

void BigSmallLayer::PlayBig() {
  audio().playEffect(kBigVoice);
}

void BigSmallLayer::PlaySmall() {
  audio().playEffect(kSmallVoice);
}

void BigSmallLayer::bubblesIn() {
  setTouchEnabled(false);
  audio().playEffect(kCurtainSound);
  contest::setButtonOn(getChildByTag(kTallShortButtonTag), true);
  engine::Sprite* curtain = engine::Sprite::create(kCurtain);
  curtain->setPosition(kTimeline.roundCurtainFrom);
  curtain->setScale(kCurtainScale);
  addChild(curtain, kCurtainZ, kCurtainTag);
  // The swap runs on the layer's clock and the curtain on its own, so resetAfter has to fall while
  // the curtain covers the stage. Touch stays off until TouchOpen.
  contest::runAfter(this, kTimeline.resetAfter, [this] { resetGame(); });
  curtain->runAction(engine::Sequence::create(
      engine::MoveTo::create(kTimeline.roundCurtainSeconds, kTimeline.curtainTo),
      engine::CallFuncN::create([this](engine::Node* node) { TouchOpen(node); })));
}

void BigSmallLayer::resetGame() {
  // Three sets run 1, 2, 3 and then 1 again.
  characterSet = characterSet < big_small::kCharacterSets ? characterSet + 1 : 1;
  roundStarted = false;
  for (int side : {kLeft, kRight}) removeChildByTag(sideOf(side).prompt);
  removeChildByTag(kBoardTag);
  // The label was added without a tag, so it is removed through its pointer.
  contest::removeFromParent(timeLabel);
  timeLabel = nullptr;
  for (int side : {kLeft, kRight}) removeChildByTag(sideOf(side).word);
  for (int side : {kLeft, kRight}) removeChildByTag(sideOf(side).child);
  for (int side : {kLeft, kRight}) removeChildByTag(sideOf(side).balloon);
  // Comes after the removals because the new children and balloons take the same tags. The prompts
  // follow, as they need the children's positions.
  addcharactor();
  addPrompt();
}

void BigSmallLayer::backMenu() {
  contest::leaveTo(&contest::mainMenuScene);
}

void BigSmallLayer::intTallShort() {
  contest::leaveTo(&TallShortLayer::scene);
}

void BigSmallLayer::intoFatThin() {
  contest::leaveTo(&FatThinLayer::scene);
}
