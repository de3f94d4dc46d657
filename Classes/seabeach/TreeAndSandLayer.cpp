/*
 * A matching game: pairs of things slide onto two plates and are dragged onto their outlines. The
 * table kThings says what exists and when it arrives; placedCount, raised once for each thing
 * placed, selects both the next pair and the row of steps that progress() runs, now or after a
 * wait. Those steps bring pairs, clear a level, change the scenery or end the game. Tags carry the
 * state: a thing has its own tag until it is placed, then that tag plus kPlacedTagOffset, and its
 * outline has the tag plus kOutlineTagOffset until it is removed.
 */
#include "Classes/seabeach/TreeAndSandLayer.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/shell/Celebration.h"
#include "Classes/shell/FrameAnimation.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Seams.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using seabeach::kOutlineTagOffset;
using seabeach::kPlacedTagOffset;
using seabeach::kThingCount;
using seabeach::kThings;
using seabeach::Thing;

namespace {

// Loaded in this order when the screen is built.
constexpr const char* kSheets[] = {
    "TreeAndSandLayer/image/ipad/s24allcoral-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allcrab-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allfish-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allshelf-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24alltree-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24people-ipad.plist",
    celebration::kLionSheet,
};

constexpr char kMusic[] = "TreeAndSandLayer/mp3/s24bgmusic.ogg";
constexpr char kThingInSound[] = "TreeAndSandLayer/mp3/s24thingin.ogg";
constexpr char kSeaBubbleLoop[] = "TreeAndSandLayer/mp3/s24seabubble.ogg";
constexpr char kSurfSound[] = "TreeAndSandLayer/mp3/s24change4.ogg";
constexpr char kDragNoSound[] = "TreeAndSandLayer/mp3/s24dragno.ogg";
constexpr char kFootballSound[] = "TreeAndSandLayer/mp3/s24football.ogg";
constexpr const char* kBubbleSounds[] = {
    "TreeAndSandLayer/mp3/s24bubble1.ogg",
    "TreeAndSandLayer/mp3/s24bubble2.ogg",
    "TreeAndSandLayer/mp3/s24bubble3.ogg",
    "TreeAndSandLayer/mp3/s24bubble4.ogg",
};

constexpr char kSea1[] = "TreeAndSandLayer/image/ipad/s24bgsea1-ipad.png";
constexpr char kSea2[] = "TreeAndSandLayer/image/ipad/s24bgsea2-ipad.png";
constexpr char kSeaside[] = "TreeAndSandLayer/image/ipad/s24bgseaside-ipad.png";
constexpr char kWave[] = "TreeAndSandLayer/image/ipad/s24wave-ipad.png";

constexpr int kZ = 1;
// Everything else this layer adds through kZ lies at 1, so the wave passes in front of it.
constexpr int kWaveZ = 2;
// Lets kickBall find the ball that byeTree added; it must differ from the tags of things and
// outlines, because a lookup by tag returns the first match.
constexpr int kBallTag = 1;

// Things wait off-screen level with the plates and slide 1024 units sideways onto them.
constexpr float kPlateY = 690;
constexpr engine::Vec2 kLeftPlate(440, kPlateY);
constexpr engine::Vec2 kRightPlate(840, kPlateY);
// Derived from the plates: 440 - 1024 = -584 and 840 + 1024 = 1864. Moving a plate means moving
// its waiting place too.
constexpr float kWaitLeftX = -584;
constexpr float kWaitRightX = 1864;
constexpr engine::Vec2 kBackButton(50, 730);
// Shared by a thing and its outline, so both come to rest together, and by the ball and the
// bucket.
constexpr double kArrivalSeconds = 0.5;

// Where a level's placed things go: the lower tag of each pair right, the higher left.
constexpr engine::Vec2 kAwayRight(2048, 384);
constexpr engine::Vec2 kAwayLeft(-2048, 384);
constexpr double kAwaySeconds = 0.5;

// Ball and bucket both travel 2048 units to the left in the same time, so they keep their distance
// on the way in. The kick then sends the ball another 1024 to the left and 80 up.
constexpr engine::Vec2 kBallFrom(2714, 320), kBallTo(666, 320);
constexpr engine::Vec2 kBucketFrom(2852, 83), kBucketTo(804, 83);
constexpr engine::Vec2 kBallKickedTo(-358, 400);
constexpr double kBallKickSeconds = 0.7;
// The tag of the thing whose placing kicks the ball; it has to match an entry of kThings.
constexpr int kBallKickerTag = 115;

constexpr engine::Vec2 kWaveLow(640, -480);
constexpr engine::Vec2 kWaveCovering(640, 384);

constexpr float kPlacedSecondsPerFrame = 0.2f;
constexpr double kRewardShownSeconds = 1.0;

engine::AudioEngine& audio() {
  return engine::AudioEngine::instance();
}

// Takes a frame name, not a file, so the sheet holding the frame must be loaded first. Sprites
// with the same z are drawn in the order they are added.
engine::Sprite* addSprite(engine::Node* parent, const char* frame, engine::Vec2 at, int tag) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(at);
  parent->addChild(sprite, kZ, tag);
  return sprite;
}

}  // namespace

TreeAndSandLayer* TreeAndSandLayer::create() {
  return engine::createAutoreleased<TreeAndSandLayer>();
}

engine::Scene* TreeAndSandLayer::scene() {
  return screen_kit::sceneWithLayer<TreeAndSandLayer>();
}

// ---- Set-up, entering and leaving ----

bool TreeAndSandLayer::init() {
  placedCount = 0;
  if (!engine::Layer::init()) return false;
  // Must come before the sprites below, which look up their frames by name.
  for (const char* sheet : kSheets) sheets.emplace_back(sheet);
  audio().playBackgroundMusic(kMusic, true);

  background = screen_kit::addBackdrop(this, kSea1, kZ);
  addSprite(this, "s24plate.png", kLeftPlate, kNoTag);
  addSprite(this, "s24plate.png", kRightPlate, kNoTag);
  screen_kit::addBackButton(this, kBackButton, kZ, [this] { backMenu(); });

  // The order matters: levelSea1 moves sprites that allSprite makes, and picks the pair by
  // placedCount, which must be 0 by now.
  allSprite();
  levelSea1();
  // The celebration is expected soon once the last thing is placed (celebrationSoon).
  ahead = screen_kit::prefetchAhead({{kSea2, kSeaside, kWave}},
                                    {celebration::images(), screen_kit::waysBackImages()});
  return true;
}

void TreeAndSandLayer::onEnter() {
  setKeypadEnabled(true);
  setTouchEnabled(true);
  engine::Layer::onEnter();
}

void TreeAndSandLayer::onExit() {
  audio().stopBackgroundMusic();
  engine::Layer::onExit();
}

void TreeAndSandLayer::backMenu() {
  // onExit stops only the music; without this the looping sea bubbles would play on over the menu.
  audio().stopAllEffects();
  audio().stopBackgroundMusic();
  if (engine::Scene* menu = buildTargetScene(kTargetMainMenu)) {
    screen_kit::showInstead(menu);
  }
}

void TreeAndSandLayer::keyBackClicked() {
  // The sounds are stopped before the click is played, or the click would be cut off with them.
  // Unlike backMenu, this way leads through the loading screen.
  audio().stopAllEffects();
  audio().stopBackgroundMusic();
  screen_kit::playClick();
  if (LoadingLayer* loading = LoadingLayer::initWithTargetLayer(kTargetMainMenu)) {
    screen_kit::showInstead(loading);
  }
}

// ---- The catalogue and the levels ----

void TreeAndSandLayer::allSprite() {
  // Pair by pair, the two objects before their two outlines: the outline tagged 62 is therefore
  // found by tag before the one-shell that shares the tag.
  for (int first = 0; first + 1 < kThingCount; first += 2) {
    for (int i = first; i < first + 2; ++i) {
      const Thing& thing = kThings[i];
      const float waitX = thing.starts == seabeach::kLeft ? kWaitLeftX : kWaitRightX;
      // Object i belongs to kThings[i]; bringPair and touchBegan rely on the shared index.
      objects[i] = addSprite(this, thing.objectFrame, engine::Vec2(waitX, kPlateY), thing.tag);
    }
    for (int i = first; i < first + 2; ++i) {
      const Thing& thing = kThings[i];
      addSprite(this, thing.outlineFrame, thing.outlineFrom, thing.tag + kOutlineTagOffset);
    }
  }
}

// Brings the things of the level that are due at the present count. A level with several pairs is
// therefore run again for each: the first run, at count 0, brings those with arrivesAt 0, and a
// later run those due at the count reached by then. When nothing is due, nothing moves and no
// sound plays.
void TreeAndSandLayer::bringPair(seabeach::Level level) {
  bool announced = false;
  for (int i = 0; i < kThingCount; ++i) {
    const Thing& thing = kThings[i];
    if (thing.level != level || thing.arrivesAt != placedCount) continue;
    // The things of a pair arrive together, so the sound is played for the first one only.
    if (!announced) {
      audio().playEffect(kThingInSound);
      announced = true;
    }
    const engine::Vec2 plate = thing.starts == seabeach::kLeft ? kLeftPlate : kRightPlate;
    objects[i]->runAction(engine::MoveTo::create(kArrivalSeconds, plate));
    if (engine::Node* outline = getChildByTag(thing.tag + kOutlineTagOffset)) {
      outline->runAction(engine::MoveTo::create(kArrivalSeconds, thing.outlineTo));
    }
  }
}

void TreeAndSandLayer::levelSea1() {
  // Every run adds one more loop, up to eight, until the fish leave.
  audio().playEffect(kSeaBubbleLoop, true);
  bringPair(seabeach::kShells);
}

void TreeAndSandLayer::levelSea2() {
  bringPair(seabeach::kCorals);
}

void TreeAndSandLayer::levelSea3() {
  bringPair(seabeach::kFish);
}

void TreeAndSandLayer::levelBeach1() {
  bringPair(seabeach::kCrabs);
}

void TreeAndSandLayer::levelBeach2() {
  bringPair(seabeach::kTrees);
}

void TreeAndSandLayer::levelBeach3() {
  bringPair(seabeach::kPeople);
}

// ---- Clearing away and the surf ----

void TreeAndSandLayer::sendAway(seabeach::Level level) {
  for (int first = 0; first + 1 < kThingCount; first += 2) {
    const Thing& a = kThings[first];
    const Thing& b = kThings[first + 1];
    // Only the first of a pair is checked: the table must keep both things of a pair next to each
    // other and in the same level.
    if (a.level != level) continue;
    for (const Thing* thing : {&a, &b}) {
      const bool lower = thing->tag == std::min(a.tag, b.tag);
      // Looks under the placed tag, so a thing not yet placed stays where it is. The things are
      // moved, not removed, and the pointers in objects stay valid.
      if (engine::Node* placed = getChildByTag(thing->tag + kPlacedTagOffset)) {
        placed->runAction(engine::MoveTo::create(kAwaySeconds, lower ? kAwayRight : kAwayLeft));
      }
    }
  }
}

void TreeAndSandLayer::swapBackground(const char* image) {
  if (!background) return;
  // A missing or broken image is logged by the cache.
  if (engine::Texture* texture = engine::TextureCache::instance().addImage(image)) {
    background->setTexture(texture);
  }
}

void TreeAndSandLayer::byeShelf() {
  sendAway(seabeach::kShells);
  swapBackground(kSea2);
}

void TreeAndSandLayer::byeCoral() {
  sendAway(seabeach::kCorals);
  swapBackground(kSea1);
}

void TreeAndSandLayer::byeFish() {
  // Ends the sea bubble loops, but every other effect as well, so a step with a sound of its own
  // has to run after this one.
  audio().stopAllEffects();
  sendAway(seabeach::kFish);
}

void TreeAndSandLayer::byeCrab() {
  sendAway(seabeach::kCrabs);
}

void TreeAndSandLayer::byeTree() {
  sendAway(seabeach::kTrees);
  engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName("s24ball.png");
  ball->setPosition(kBallFrom);
  ball->runAction(engine::MoveTo::create(kArrivalSeconds, kBallTo));
  // The ball needs its tag for the kick; the bucket is not looked up again and gets none.
  addChild(ball, kZ, kBallTag);
  engine::Sprite* bucket = engine::Sprite::createWithSpriteFrameName("s24bucket.png");
  bucket->setPosition(kBucketFrom);
  bucket->runAction(engine::MoveTo::create(kArrivalSeconds, kBucketTo));
  addChild(bucket, kZ);
}

void TreeAndSandLayer::comeSurf() {
  audio().playEffect(kSurfSound);
  engine::Sprite* wave = engine::Sprite::create(kWave);
  wave->setPosition(kWaveLow);
  wave->setScale(1.25f);
  // The wave waits 0.3 s, rises 864 units, covers the screen from 1.3 s to 2.3 s and is down again
  // at 3.3 s.
  wave->runAction(engine::Sequence::create({
      engine::DelayTime::create(0.3),
      engine::MoveTo::create(1.0, kWaveCovering),
      engine::DelayTime::create(1.0),
      engine::MoveTo::create(1.0, kWaveLow),
  }));
  addChild(wave, kWaveZ);
  swapBackground(kSeaside);
}

void TreeAndSandLayer::randomSound() {
  // Seeded anew with whole seconds before every draw, so drops within one second sound alike.
  srand48(engine::seams::wallClockSeconds());
  // The 4 is the length of kBubbleSounds; change both together.
  audio().playEffect(kBubbleSounds[lrand48() % 4]);
}

// ---- Dragging ----

bool TreeAndSandLayer::touchBegan(engine::Touch* touch) {
  const engine::Vec2 p = convertTouchToNodeSpace(touch);
  for (int i = 0; i < kThingCount; ++i) {
    engine::Sprite* object = objects[i];
    // A placed object carries another tag and is no longer in the pick-up list.
    if (!object || object->getTag() != kThings[i].tag) continue;
    if (!object->boundingBox().containsPoint(p)) continue;
    // The drag is remembered by tag, not by pointer, so it ends by itself once the thing is placed
    // and gets its new tag. The start position is kept for a drop that misses.
    draggedTag = kThings[i].tag;
    dragStartX = object->getPositionX();
    dragStartY = object->getPositionY();
    return true;
  }
  return false;
}

void TreeAndSandLayer::touchMoved(engine::Touch* touch) {
  // Another finger may have placed it (and so re-tagged it) meanwhile.
  if (engine::Node* object = getChildByTag(draggedTag)) {
    // The thing's position jumps to the finger; the distance between the two at the first touch is
    // not kept.
    object->setPosition(convertTouchToNodeSpace(touch));
  }
}

void TreeAndSandLayer::touchEnded(engine::Touch*) {
  engine::Node* object = getChildByTag(draggedTag);
  engine::Node* outline = getChildByTag(draggedTag + kOutlineTagOffset);
  // Either is missing when the thing was placed in the meantime; then there is nothing left to do.
  if (!object || !outline) return;
  // The thing's position decides, not the overlap of the pictures: an outline box from x 300 to
  // 500 takes a thing at 480 but not one at 510, however much of it lies inside.
  if (outline->boundingBox().containsPoint(object->getPosition())) {
    placeDragged(object, outline->getPosition());
  } else {
    // A move of zero seconds puts the thing straight back where the drag began.
    object->runAction(engine::MoveTo::create(0, engine::Vec2(dragStartX, dragStartY)));
    audio().playEffect(kDragNoSound);
  }
}

// Settles a correct drop. The count and the new tag come first and progress() last, because a step
// that runs at once may read the count or look for the thing under its placed tag. The outline's
// position is passed by value and outlives the outline.
void TreeAndSandLayer::placeDragged(engine::Node* object, engine::Vec2 outlinePosition) {
  const int tag = draggedTag;
  ++placedCount;
  object->setTag(tag + kPlacedTagOffset);
  object->runAction(engine::MoveTo::create(0, outlinePosition));
  randomSound();
  removeChildByTag(tag + kOutlineTagOffset);
  // Rewards are listed under the original tag, hence the local copy; a thing without a reward is
  // just placed.
  if (const seabeach::Reward* reward = seabeach::rewardByTag(tag)) {
    init_Action(reward->animationStem, reward->frames, object, true, 0, kPlacedSecondsPerFrame);
    audio().playEffect(reward->wordSound);
    showReward(*reward);
  }
  if (tag == kBallKickerTag) kickBall();
  progress();
}

void TreeAndSandLayer::showReward(const seabeach::Reward& reward) {
  const char* box = reward.box == seabeach::kLeft ? "s24boxleft.png" : "s24boxright.png";
  const auto addShownForASecond = [this](const char* frame, engine::Vec2 at) {
    engine::Sprite* sprite = addSprite(this, frame, at, kNoTag);
    // A fade of zero seconds hides the sprite after its second on show; it stays a child of the
    // layer.
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kRewardShownSeconds),
                                               engine::FadeOut::create(0)));
  };
  // The box is added before the word, so that the word is drawn on top of it.
  addShownForASecond(box, reward.boxAt);
  addShownForASecond(seabeach::wordPicture(reward.word), reward.wordAt);
}

void TreeAndSandLayer::kickBall() {
  audio().playEffect(kFootballSound);
  if (engine::Node* ball = getChildByTag(kBallTag)) {
    ball->runAction(engine::MoveTo::create(kBallKickSeconds, kBallKickedTo));
  }
}

// ---- Progression and the end ----

void TreeAndSandLayer::progress() {
  const seabeach::Progression* row = seabeach::progressionFor(placedCount);
  if (!row) return;
  std::vector<engine::FiniteTimeAction*> later;
  for (const seabeach::Stage& stage : row->stages) {
    // The first empty step ends the row, so stages after a gap are not run.
    if (stage.step == seabeach::kNoStep) break;
    if (stage.step == seabeach::kWin || stage.then == seabeach::kWin) {
      // Set when the win is scheduled, not when it runs, so any wait before it is available as a
      // head start.
      celebrationSoon = celebration::soon();
    }
    if (later.empty() && stage.wait <= 0) {
      runStep(stage.step);
      runStep(stage.then);
      continue;
    }
    later.push_back(engine::DelayTime::create(stage.wait));
    // Each callback keeps its own copy of the stage, as it runs after this loop has ended.
    later.push_back(engine::CallFunc::create([this, stage] {
      runStep(stage.step);
      runStep(stage.then);
    }));
  }
  if (!later.empty()) runAction(engine::Sequence::create(later));
}

// An empty step is normal here: it is the second half of a stage with only one step. There is no
// default, so a compiler can warn when a new step has no case.
void TreeAndSandLayer::runStep(seabeach::Step step) {
  switch (step) {
    case seabeach::kNoStep:
      break;
    case seabeach::kLevelSea1:
      levelSea1();
      break;
    case seabeach::kLevelSea2:
      levelSea2();
      break;
    case seabeach::kLevelSea3:
      levelSea3();
      break;
    case seabeach::kLevelBeach1:
      levelBeach1();
      break;
    case seabeach::kLevelBeach2:
      levelBeach2();
      break;
    case seabeach::kLevelBeach3:
      levelBeach3();
      break;
    case seabeach::kByeShelf:
      byeShelf();
      break;
    case seabeach::kByeCoral:
      byeCoral();
      break;
    case seabeach::kByeFish:
      byeFish();
      break;
    case seabeach::kByeCrab:
      byeCrab();
      break;
    case seabeach::kByeTree:
      byeTree();
      break;
    case seabeach::kComeSurf:
      comeSurf();
      break;
    case seabeach::kWin:
      win();
      break;
  }
}

void TreeAndSandLayer::win() {
  // Touches stay on: with every object placed there is nothing left to pick up.
  playWinCelebration(this, CelebrationParams{nullptr, [this] { backMenu(); }});
}

void TreeAndSandLayer::init_Action(const std::string& stem, int count, engine::Node* node,
                                   bool loop, int reverse, float secondsPerFrame) {
  runNumberedFrameAnimation(stem.c_str(), count, node, loop, reverse, secondsPerFrame);
}
