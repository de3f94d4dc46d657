/*
 * Runs a tree-growing race: presses on a side's cloud bring rain and, at two presses a step,
 * growth that growTree turns into a height or a new picture through the growth table. A touched
 * prompt wakes its cloud, and the first one in a round also starts the board, the countdown and
 * the timer that arms lightning. At 0 the tree tops are compared, words slide in and the curtain
 * closes; resetGame rebuilds the stage behind it and cloudsOut opens it. Steps follow one another
 * by callbacks and timers, so flags and child pointers must match what is on stage.
 */
#include "Classes/contest/TallShortLayer.h"

#include <cstdio>
#include <string>

#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/ContestFrame.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/contest/tall_short_data.h"
#include "Classes/shell/ScreenKit.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using contest::kLeft;
using contest::kRight;
using tall_short::kTimeline;

namespace {

constexpr char kImages[] = "CompeteGame/image/";
constexpr char kBackground[] = "CompeteGame/image/s22bg1-ipad.jpg";
constexpr char kGround[] = "CompeteGame/image/s22bg2-ipad.png";
constexpr char kCloudNormal[] = "CompeteGame/image/s22cloud1-ipad.png";
constexpr char kCloudPressed[] = "CompeteGame/image/s22cloud2-ipad.png";
constexpr char kTreeStem[] = "CompeteGame/image/s22tree";
constexpr char kBolt[] = "CompeteGame/image/s22lightning-ipad.png";
constexpr char kRainDrop[] = "CompeteGame/image/s22raindrop-ipad.png";
constexpr char kCurtain[] = "CompeteGame/image/s24cloudclouse-ipad.png";

constexpr char kMusic[] = "CompeteGame/audio/s22bgtree.mp3";
constexpr char kIntro[] = "CompeteGame/audio/s22tallintro.mp3";
constexpr char kCurtainSound[] = "CompeteGame/audio/s22change2.wav";
constexpr char kGrowSound[] = "CompeteGame/audio/s22taller.wav";
constexpr char kRainSound[] = "CompeteGame/audio/s22rain.mp3";
constexpr char kLightningSound[] = "CompeteGame/audio/s22lightening.mp3";
constexpr char kWordSound[] = "CompeteGame/audio/s22wordout.mp3";
constexpr char kTallVoice[] = "PublicAudio/pubtall.wav";
constexpr char kShortVoice[] = "PublicAudio/pubshort.wav";

constexpr int kBackgroundZ = 1;
// The ground is drawn over the trees, so the part of a tree that overlaps it is hidden and comes
// into view as growTree raises the tree.
constexpr int kGroundZ = 3;
constexpr engine::Vec2 kGroundAt(640, 75);
constexpr int kStageZ = 2;  // clouds, trees, bolts, drops
constexpr int kTopZ = 3;    // prompts, board, label, words, buttons
constexpr int kCurtainZ = 1001;
constexpr float kCurtainScale = 2;

// The button with this tag is switched off while the curtain is shut and on again when it has
// opened, so the switch bar's table has to use the same number.
constexpr int kBigSmallButtonTag = 1;
constexpr int kBoardTag = 91;
// Between rounds the curtain pieces carry tags because cloudsOut has to find again what cloudsIn
// added. The opening pieces go without, as their own actions remove them.
constexpr int kLeftCurtainTag = 3;
constexpr int kRightCurtainTag = 4;

engine::AudioEngine& audio() {
  return engine::AudioEngine::instance();
}

const tall_short::SideLayout& layoutOf(int side) {
  return tall_short::kSides[side == kLeft ? 0 : 1];
}

const tall_short::SideWords& wordsOf(int side) {
  return tall_short::kWords[side == kLeft ? 0 : 1];
}

// Both ends of a row's range count and the first match wins: with rows 1 to 5 and 5 to 9, a g of 5
// would get the first.
const tall_short::GrowthRow* growthRowFor(int g) {
  for (int i = 0; i < tall_short::kGrowthRows; ++i) {
    const tall_short::GrowthRow& row = tall_short::kGrowth[i];
    if (g >= row.fromStep && g <= row.toStep) return &row;
  }
  return nullptr;  // past the last row the tree stays as it is
}

// The top of a tree: y plus half its box's height, worked out in double and kept as float.
float treeTop(const engine::Sprite* tree) {
  if (!tree) return 0;
  // Takes y as the middle of the picture: with y at 200 and a box 300 high, the top is 200 + 150 =
  // 350.
  const double y = tree->getPositionY();
  const double height = tree->boundingBox().size.height;
  return static_cast<float>(y + height / 2);
}

}  // namespace

TallShortLayer* TallShortLayer::create() {
  return engine::createAutoreleased<TallShortLayer>();
}

engine::Scene* TallShortLayer::scene() {
  return screen_kit::sceneWithLayer<TallShortLayer>();
}

TallShortLayer::~TallShortLayer() = default;

bool TallShortLayer::init() {
  if (!contest::ContestLayer::init()) return false;
  screen_kit::addBackdrop(this, kBackground, kBackgroundZ);
  engine::Sprite* ground = engine::Sprite::create(kGround);
  ground->setPosition(kGroundAt);
  ground->setScaleX(screen_kit::kBackdropScaleX);
  addChild(ground, kGroundZ);

  addCloud();
  addPrompt();
  addTree();

  contest::addBarButton(this, tall_short::kBackButton, kTopZ, [this] { backMenu(); });
  engine::Menu* toBigSmall =
      contest::addBarButton(this, tall_short::kSwitchBar[0], kTopZ, [this] { intoBigSmall(); });
  engine::Menu* toFatThin =
      contest::addBarButton(this, tall_short::kSwitchBar[1], kTopZ, [this] { intoFatThin(); });
  bubbleShake(toBigSmall);
  bubbleShake(toFatThin);

  engine::Sprite* left = addCurtainPiece(0, true, engine::Node::kNoTag);
  // The left piece clears just itself away. The right one moves for the same time and also ends
  // the opening through menuTouchAbleT2, so the follow-up runs once and not per piece.
  left->runAction(engine::Sequence::create(
      engine::EaseOut::create(
          engine::MoveTo::create(kTimeline.curtainSeconds, tall_short::kOpeningCurtain[0].open),
          kTimeline.curtainEaseRate),
      engine::CallFuncN::create([this](engine::Node* node) { removeFormP(node); })));
  engine::Sprite* right = addCurtainPiece(1, true, engine::Node::kNoTag);
  right->runAction(engine::Sequence::create(
      engine::EaseOut::create(
          engine::MoveTo::create(kTimeline.curtainSeconds, tall_short::kOpeningCurtain[1].open),
          kTimeline.curtainEaseRate),
      engine::CallFuncN::create([this](engine::Node* node) { menuTouchAbleT2(node); })));
  audio().playEffect(kCurtainSound);
  // The switch bar builds the other contests at a tap (their pictures copied ahead, so the switch
  // is one ordinary frame), the back button a main menu (its pictures wait packed).
  ahead = screen_kit::prefetchAhead(
      {screen_kit::imageList(tall_short::kRoundImages, tall_short::kRoundImageCount),
       BigSmallLayer::images(), FatThinLayer::images()},
      {screen_kit::waysBackImages()});
  return true;
}

engine::Sprite* TallShortLayer::addCurtainPiece(int piece, bool opening, int tag) {
  const tall_short::CurtainPiece& place =
      opening ? tall_short::kOpeningCurtain[piece] : tall_short::kRoundCurtain[piece];
  engine::Sprite* cloud = engine::Sprite::create(kCurtain);
  cloud->setScale(kCurtainScale);
  cloud->setFlipX(place.flipX);
  cloud->setFlipY(place.flipY);
  // Opening after the build they start closed; between rounds they come in from outside.
  cloud->setPosition(opening ? place.closed : place.open);
  addChild(cloud, kCurtainZ, tag);
  return cloud;
}

// The music starts on entering and not in init: a contest being left stops the music in its own
// onExit, which could silence music begun while this layer was being built.
void TallShortLayer::onEnter() {
  audio().playBackgroundMusic(kMusic, true);
  setKeypadEnabled(true);
  setTouchEnabled(true);
  contest::ContestLayer::onEnter();
}

void TallShortLayer::bubbleShake(engine::Node* node) {
  contest::bubbleShake(node);
}

// The menus start switched off, so a cloud gives no rain until touchPrompt turns it on. The
// pointers are simply overwritten; resetGame removes the old menus before it calls this.
void TallShortLayer::addCloud() {
  for (int side : {kLeft, kRight}) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(kCloudNormal, kCloudPressed, [this, side](engine::MenuItem*) {
          if (side == kLeft) {
            pressCloud1();
          } else {
            pressCloud2();
          }
        });
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(layoutOf(side).cloud);
    menu->setTouchEnabled(false);
    addChild(menu, kStageZ);
    (side == kLeft ? leftCloud : rightCloud) = menu;
  }
}

void TallShortLayer::addPrompt() {
  for (int side : {kLeft, kRight}) {
    contest::addPrompt(this, layoutOf(side).cloud, layoutOf(side).promptTag);
  }
}

// Both trees of a round share one final picture, numbered from firstFinalTree to firstFinalTree +
// finalTreeCount - 1. With a first of 3 and a count of 4, a draw of 2 would give picture 5.
void TallShortLayer::addTree() {
  finalTreeNumber =
      kTimeline.firstFinalTree + static_cast<int>(contest::randomBelow(kTimeline.finalTreeCount));
  plantTree(kLeft, 1, layoutOf(kLeft).youngTree);
  leftGrowth = 0;
  plantTree(kRight, 1, layoutOf(kRight).youngTree);
  rightGrowth = 0;
}

void TallShortLayer::plantTree(int side, int picture, engine::Vec2 position) {
  // A reference to the member, so the new sprite takes the old one's place there. A copy of the
  // pointer taken before the call no longer names the tree on stage.
  engine::Sprite*& tree = side == kLeft ? leftTree : rightTree;
  if (tree) tree->removeFromParent(true);
  char name[64];
  // Picture 1 gives "CompeteGame/image/s22tree1-ipad.png", 35 characters, which leaves room in the
  // 64 for longer numbers.
  std::snprintf(name, sizeof name, "%s%d-ipad.png", kTreeStem, picture);
  tree = engine::Sprite::create(name);
  tree->setPosition(position);
  addChild(tree, kStageZ);
}

bool TallShortLayer::touchBegan(engine::Touch* touch) {
  const engine::Vec2 p = contest::loggedTouchPoint(this, touch);
  // The right prompt is looked at before the left one.
  for (int side : {kRight, kLeft}) {
    if (contest::childContains(this, layoutOf(side).promptTag, p)) touchPrompt(side);
  }
  return true;
}

// The cloud's menu was still off when this touch began, so the press is made by hand and the first
// touch already counts. Removing the prompt keeps this to once a side in a round.
void TallShortLayer::touchPrompt(int side) {
  contest::setButtonOn(side == kLeft ? leftCloud : rightCloud, true);
  pressCloud(side);
  removeChildByTag(layoutOf(side).promptTag);
  if (!roundStarted) {
    GameBegin();
    // Drawn once and used for the whole round: whole seconds from lightningIntervalFrom up to that
    // plus lightningIntervalSpan - 1.
    const unsigned interval =
        kTimeline.lightningIntervalFrom + contest::randomBelow(kTimeline.lightningIntervalSpan);
    schedule(
        kLightningTimer, [this](float) { randomSetLightning(); }, static_cast<float>(interval));
  }
}

// The flag is set before the board has landed, so the other prompt, touched during the drop,
// cannot bring in a second board. Clouds already work meanwhile; the countdown waits for addLabel.
void TallShortLayer::GameBegin() {
  roundStarted = true;
  contest::dropTimerBoard(this, kTimeline.boardFrom, kTimeline.boardTo, kBoardTag, kTopZ,
                          [this] { addLabel(); });
}

// The label is a child of the layer and not of the board, which is why resetGame removes the two
// separately.
void TallShortLayer::addLabel() {
  timeLabel = contest::makeTimeLabel(kTimeline.countdownStart);
  timeLabel->setPosition(kTimeline.timeLabelAt);
  addChild(timeLabel, kTopZ);
  schedule(
      kChangeTimeTimer, [this](float) { changeTime(); }, 1.0f);
}

// The label's text is the counter, and no field holds it. Going from 1, countDownLabel answers 0,
// and both timers and both clouds are then off for resultDelay seconds before showResult reads the
// trees.
void TallShortLayer::changeTime() {
  if (!timeLabel) return;
  if (contest::countDownLabel(timeLabel) != 0) return;
  unschedule(kChangeTimeTimer);
  contest::setButtonOn(leftCloud, false);
  contest::setButtonOn(rightCloud, false);
  unschedule(kLightningTimer);
  contest::runAfter(this, kTimeline.resultDelay, [this] { showResult(); });
}

void TallShortLayer::pressCloud1() {
  pressCloud(kLeft);
}

void TallShortLayer::pressCloud2() {
  pressCloud(kRight);
}

// On an armed side a press brings the bolt instead of growth, and presses there stay lost until
// boltPenalty seconds have passed. An unarmed side goes on raining and growing even while the
// other is struck.
void TallShortLayer::pressCloud(int side) {
  bool& armed = side == kLeft ? leftBoltArmed : rightBoltArmed;
  if (armed) {
    // One bolt on screen at a time, whichever side it struck: an armed tap meanwhile is lost.
    if (boltShowing) return;
    randomLightning(side);
    contest::runAfter(this, kTimeline.boltPenalty, [this, side] {
      if (side == kLeft) {
        resetLightningFlag1();
      } else {
        resetLightningFlag2();
      }
    });
    boltShowing = true;
    return;
  }
  int& parity = side == kLeft ? leftTapParity : rightTapParity;
  int& g = side == kLeft ? leftGrowth : rightGrowth;
  // From a parity of 0, the first press makes it 1 and leaves g alone; the second makes it 2, adds
  // a step and returns it to 0. Six presses give three steps, though all six rain and run
  // growTree.
  parity += 1;
  if (parity == 2) {
    g += 1;
    audio().playEffect(kGrowSound);
    parity = 0;
  }
  rainDrops(side);
  growTree(side);
}

// A rise is worked out from g and not added to the old height, so running it twice at the same g
// changes nothing: with yBase 100 and yPerStep 5, a g of 4 gives 120 both times.
void TallShortLayer::growTree(int side) {
  int& g = side == kLeft ? leftGrowth : rightGrowth;
  engine::Sprite* tree = side == kLeft ? leftTree : rightTree;
  const tall_short::GrowthRow* row = growthRowFor(g);
  if (!row || !tree) return;
  switch (row->change) {
    case tall_short::TreeChange::kRise:
      tree->setPosition(tree->getPositionX(), row->yBase + row->yPerStep * static_cast<float>(g));
      break;
    case tall_short::TreeChange::kReplaceBigger:
      plantTree(side, 2, layoutOf(side).grownTree);
      break;
    case tall_short::TreeChange::kStay:
      break;
    case tall_short::TreeChange::kReplaceFinal:
      plantTree(side, finalTreeNumber, layoutOf(side).grownTree);
      // g is a reference, so this moves the side's own step count; the height below and later
      // presses go on from skipTo.
      g = row->skipTo;
      // plantTree has removed the sprite that the local pointer named, so the pointer must be read
      // again from the member before the tree is moved.
      tree = side == kLeft ? leftTree : rightTree;
      tree->setPosition(tree->getPositionX(), row->yBase + row->yPerStep * static_cast<float>(g));
      break;
  }
}

void TallShortLayer::rainDrops(int side) {
  audio().playEffect(kRainSound);
  const tall_short::SideLayout& layout = layoutOf(side);
  // Each drop starts at a random place in its side's strip, then shrinks, fades and falls within
  // the same dropSeconds. It removes itself at the end, so quick presses do not pile up sprites.
  for (int i = 0; i < kTimeline.drops; ++i) {
    const float x = static_cast<float>(layout.rainXFrom) +
                    static_cast<float>(contest::randomBelow(layout.rainXSpan));
    const float y = static_cast<float>(kTimeline.dropYFrom) +
                    static_cast<float>(contest::randomBelow(kTimeline.dropYSpan));
    engine::Sprite* drop = engine::Sprite::create(kRainDrop);
    drop->setPosition(x, y);
    addChild(drop, kStageZ);
    drop->runAction(engine::Sequence::create(
        engine::Spawn::create({engine::ScaleTo::create(kTimeline.dropSeconds, 0),
                               engine::FadeTo::create(kTimeline.dropSeconds, 0),
                               engine::MoveTo::create(kTimeline.dropSeconds,
                                                      engine::Vec2(x, y - kTimeline.dropFall))}),
        engine::CallFuncN::create([this](engine::Node* node) { removeFormP(node); })));
  }
}

// With 10 draws and a limit of 5, 0 to 4 would arm the left side and 5 to 9 the right. Nothing
// strikes yet: the bolt waits for the armed side's next press.
void TallShortLayer::randomSetLightning() {
  if (contest::randomBelow(kTimeline.armDraws) < kTimeline.armLeftBelow) {
    leftBoltArmed = true;
  } else {
    rightBoltArmed = true;
  }
}

void TallShortLayer::randomLightning(int side) {
  audio().playEffect(kLightningSound);
  const tall_short::SideLayout& layout = layoutOf(side);
  engine::Sprite* bolt = engine::Sprite::create(kBolt);
  bolt->setPosition(layout.bolt);
  // Only the left bolt starts hidden; the right one shows at full strength until its first fade.
  if (layout.boltStartsHidden) bolt->setOpacity(0);
  addChild(bolt, kStageZ);
  // The bolt flashes twice in four equal parts, so it is gone after 4 * boltFlash seconds; a flash
  // of 0.1 would make that 0.4 s. The flags do not follow it but the boltPenalty timer.
  const double f = kTimeline.boltFlash;
  bolt->runAction(engine::Sequence::create(
      {engine::FadeIn::create(f), engine::FadeTo::create(f, 0), engine::FadeIn::create(f),
       engine::FadeTo::create(f, 0),
       engine::CallFuncN::create([this](engine::Node* node) { removeFormP(node); })}));
}

// Both flags must go together: with boltShowing left set, the next armed press on either side
// would be dropped.
void TallShortLayer::resetLightningFlag1() {
  leftBoltArmed = false;
  boltShowing = false;
}

void TallShortLayer::resetLightningFlag2() {
  rightBoltArmed = false;
  boltShowing = false;
}

// Tops are compared and not growth steps, so the size of the picture counts too. With a tieBelow
// of 10, tops of 350 and 340 would have a winner, as the limit itself is enough, while 350 and 345
// would tie and bring no words.
void TallShortLayer::showResult() {
  const float left = treeTop(leftTree);
  const float right = treeTop(rightTree);
  double curtainDelay = kTimeline.curtainAfterTie;
  if (left - right >= kTimeline.tieBelow) {
    slideWinner(kLeft);
    curtainDelay = kTimeline.curtainAfterWinner;
  } else if (right - left >= kTimeline.tieBelow) {
    slideWinner(kRight);
    curtainDelay = kTimeline.curtainAfterWinner;
  }
  contest::runAfter(this, curtainDelay, [this] { cloudsIn(); });
}

// The tall word arrives and its voice plays; secondWordGap seconds later the other side's short
// word sets off, through addOne after a left win and addTwo after a right one.
void TallShortLayer::slideWinner(int side) {
  const tall_short::SideWords& words = wordsOf(side);
  audio().playEffect(kWordSound);
  contest::slideFirstWord(
      this, engine::Sprite::create(std::string(kImages) + words.tallWord), words.tag, kTopZ,
      words.path, kTimeline.wordMotion, [this] { playPubtall(); }, kTimeline.secondWordGap,
      [this, side] {
        if (side == kLeft) {
          addOne();
        } else {
          addTwo();
        }
      });
}

// Needs no delay, since slideFirstWord has already waited. A side's tall and short words share one
// tag and path because a side gets one of them a round, and resetGame can remove either by that
// tag.
void TallShortLayer::slideLoser(int side) {
  const tall_short::SideWords& words = wordsOf(side);
  audio().playEffect(kWordSound);
  contest::slideWord(this, engine::Sprite::create(std::string(kImages) + words.shortWord),
                     words.tag, kTopZ, words.path, kTimeline.wordMotion, 0,
                     [this] { playPubshort(); });
}

void TallShortLayer::addOne() {
  slideLoser(kRight);
}

void TallShortLayer::addTwo() {
  slideLoser(kLeft);
}

void TallShortLayer::playPubtall() {
  audio().playEffect(kTallVoice);
}

void TallShortLayer::playPubshort() {
  audio().playEffect(kShortVoice);
}

void TallShortLayer::cloudsIn() {
  // Touches go off first because resetGame lays out new prompts behind the curtain, and these must
  // not answer before menuTouchAbleT.
  setTouchEnabled(false);
  const int tags[] = {kLeftCurtainTag, kRightCurtainTag};
  for (int piece = 0; piece < 2; ++piece) {
    engine::Sprite* cloud = addCurtainPiece(piece, false, tags[piece]);
    engine::ActionInterval* move = engine::EaseOut::create(
        engine::MoveTo::create(kTimeline.curtainSeconds, tall_short::kRoundCurtain[piece].closed),
        kTimeline.curtainEaseRate);
    if (piece == 0) {
      cloud->runAction(move);
    } else {
      cloud->runAction(
          engine::Sequence::create(move, engine::CallFunc::create([this] { menuTouchAbleF(); })));
    }
  }
  audio().playEffect(kCurtainSound);
}

void TallShortLayer::menuTouchAbleF() {
  contest::setButtonOn(getChildByTag(kBigSmallButtonTag), false);
  resetGame();
}

// Old children go before new ones come: an untouched prompt may still be there, and adding its
// successor first would leave two children under one tag. The growth counts return to 0 in
// addTree.
void TallShortLayer::resetGame() {
  for (int side : {kLeft, kRight}) removeChildByTag(wordsOf(side).tag);
  roundStarted = false;
  leftBoltArmed = false;
  rightBoltArmed = false;
  boltShowing = false;
  for (int side : {kLeft, kRight}) removeChildByTag(layoutOf(side).promptTag);
  contest::removeFromParent(timeLabel);
  timeLabel = nullptr;
  removeChildByTag(kBoardTag);
  // Loops over the addresses of the members so that they can be set to null as well. plantTree
  // removes whatever its member names, so it must not find a tree that is already gone.
  for (engine::Sprite** tree : {&leftTree, &rightTree}) {
    contest::removeFromParent(*tree);
    *tree = nullptr;
  }
  for (engine::Menu** cloud : {&leftCloud, &rightCloud}) {
    contest::removeFromParent(*cloud);
    *cloud = nullptr;
  }
  addCloud();
  addPrompt();
  addTree();
  contest::runAfter(this, kTimeline.closedSeconds, [this] { cloudsOut(); });
}

// Sends both pieces back to the places they came in from. The right one carries the follow-up, as
// in cloudsIn, so menuTouchAbleT runs once.
void TallShortLayer::cloudsOut() {
  const int tags[] = {kLeftCurtainTag, kRightCurtainTag};
  for (int piece = 0; piece < 2; ++piece) {
    engine::Node* cloud = getChildByTag(tags[piece]);
    if (!cloud) continue;
    engine::ActionInterval* move = engine::EaseOut::create(
        engine::MoveTo::create(kTimeline.curtainSeconds, tall_short::kRoundCurtain[piece].open),
        kTimeline.curtainEaseRate);
    if (piece == 0) {
      cloud->runAction(move);
    } else {
      cloud->runAction(
          engine::Sequence::create(move, engine::CallFunc::create([this] { menuTouchAbleT(); })));
    }
  }
  audio().playEffect(kCurtainSound);
}

// Undoes what cloudsIn and menuTouchAbleF switched off, and removes both curtain pieces, since the
// left one has no callback of its own here.
void TallShortLayer::menuTouchAbleT() {
  setTouchEnabled(true);
  contest::setButtonOn(getChildByTag(kBigSmallButtonTag), true);
  removeChildByTag(kLeftCurtainTag);
  removeChildByTag(kRightCurtainTag);
}

// Ends the opening after the build, so the intro is heard once per layer; later rounds end in
// menuTouchAbleT without it.
void TallShortLayer::menuTouchAbleT2(engine::Node* node) {
  removeFormP(node);
  contest::setButtonOn(getChildByTag(kBigSmallButtonTag), true);
  audio().playEffect(kIntro);
}

void TallShortLayer::removeFormP(engine::Node* node) {
  contest::removeFromParent(node);
}

void TallShortLayer::backMenu() {
  contest::leaveTo(&contest::mainMenuScene);
}

void TallShortLayer::intoBigSmall() {
  contest::leaveTo(&BigSmallLayer::scene);
}

void TallShortLayer::intoFatThin() {
  contest::leaveTo(&FatThinLayer::scene);
}
