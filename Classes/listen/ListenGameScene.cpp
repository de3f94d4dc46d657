// The listen game's set-up, prompts, praise, score, sounds, celebration and ways out. Building
// the levels and lighting them is in ListenGameLevels.cpp, judging the taps in ListenGameTouch.cpp.
#include "Classes/listen/ListenGameScene.h"

#include <cstdio>

#include "Classes/listen/ListenRules.h"
#include "Classes/shell/Celebration.h"
#include "Classes/shell/FrameAnimation.h"
#include "Classes/shell/JNItools.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using listen_game::Word;

namespace {

constexpr char kPicturesSheet[] = "ListenGame/image/ipad/s23ImgOne-ipad.plist";
constexpr char kPromptsSheet[] = "ListenGame/image/ipad/s23ImgTwo-ipad.plist";
constexpr char kBackground[] = "ListenGame/image/ipad/s23bg-ipad.png";
constexpr char kIntroCardImage[] = "ListenGame/image/ipad/s23Into-ipad.png";

constexpr char kIntroSound[] = "ListenGame/mp3/s23intro.ogg";
constexpr char kListenSound[] = "ListenGame/mp3/s23listen.ogg";
constexpr char kRepeatSound[] = "ListenGame/mp3/s23repeat.ogg";
constexpr char kStarSound[] = "ListenGame/mp3/s23star.ogg";
constexpr char kNoSound[] = "ListenGame/mp3/s23nono.ogg";

constexpr char kPlayHostEffect[] = "sendMSG_PlayEffect";
constexpr char kStopHostEffect[] = "sendMSG_stopEffect";

constexpr int kBaseZ = 1;
constexpr int kBackMenuZ = 3;
constexpr int kFlyingStarZ = 3;
constexpr int kIntroZ = 100;

constexpr engine::Vec2 kBrandPosition(640, 18);
constexpr engine::Vec2 kScorePosition(680, 90);
constexpr engine::Vec2 kScoreStarPosition(595, 90);
constexpr engine::Vec2 kIntroCardPosition(620, 384);
constexpr engine::Vec2 kStartPosition(1045, 205);
constexpr float kStartScale = 0.8f;
constexpr engine::Vec2 kBackButtonPosition(50, 730);
constexpr engine::Color3B kScoreColour(102, 51, 0);

// All bits of an unsigned 32-bit count: the wobble goes on for as long as anyone waits.
constexpr uint32_t kWobbleRepeats = 4294967295u;

// A looping picture with its sound. The animation's frame names are built from stem and a number,
// so firstFrame has to be the stem's frame 1 for the start to look smooth.
struct Prompt {
  const char* firstFrame;
  const char* stem;
  int frames;
  float secondsPerFrame;
  engine::Vec2 at;
  int tag;
  const char* sound;
};
constexpr Prompt kEar{"s23ear1.png", "s23ear", 2, 0.3f, {400, 85}, ListenGameScene::kTagEar,
                      kListenSound};
constexpr Prompt kHand{"s23hand1.png", "s23hand", 3, 0.2f, {880, 85}, ListenGameScene::kTagHand,
                       kRepeatSound};

engine::AudioEngine& audio() {
  return engine::AudioEngine::instance();
}

}  // namespace

ListenGameScene* ListenGameScene::create() {
  return engine::createAutoreleased<ListenGameScene>();
}

engine::Scene* ListenGameScene::scene() {
  return screen_kit::sceneWithLayer<ListenGameScene>();
}

ListenGameScene::~ListenGameScene() = default;

// Builds the opening screen only; boards and prompts wait for startGame(). The sheets are leased
// before the first sprite is made from a frame name.
bool ListenGameScene::init() {
  score = 0;
  level = 1;
  answerStep = 1;
  // Stays open until setView() closes it for the first prompts.
  touchOpen = true;
  if (!engine::Layer::init()) return false;

  picturesSheet = engine::SheetLease(kPicturesSheet);
  promptsSheet = engine::SheetLease(kPromptsSheet);
  lionSheet = engine::SheetLease(celebration::kLionSheet);

  screen_kit::addBackdrop(this, kBackground, kBaseZ);

  engine::Sprite* brand = engine::Sprite::createWithSpriteFrameName("s23brand.png");
  brand->setPosition(kBrandPosition);
  addChild(brand, kBaseZ);

  engine::Label* scoreLabel = engine::Label::create("0", "Arial", 70);
  scoreLabel->setColor(kScoreColour);
  scoreLabel->setPosition(kScorePosition);
  addChild(scoreLabel, kBaseZ, kTagScoreLabel);

  engine::Sprite* scoreStar = engine::Sprite::createWithSpriteFrameName("s23star.png");
  scoreStar->setPosition(kScoreStarPosition);
  // Shares its tag with the stars made by star(): when one lands, removestar() takes this sprite
  // away and the newcomer rests in its place.
  addChild(scoreStar, kBaseZ, kTagStar);

  engine::Sprite* card = engine::Sprite::create(kIntroCardImage);
  card->setPosition(kIntroCardPosition);
  addChild(card, kIntroZ, kTagIntroCard);

  engine::Sprite* start = engine::Sprite::createWithSpriteFrameName("ok.png");
  start->setPosition(kStartPosition);
  start->setScale(kStartScale);
  addChild(start, kIntroZ, kTagStartButton);
  // One swing takes 0.25 + 0.5 + 0.25 = 1 s and keeps an even 80 degrees a second, ending at 0 so
  // that the repeats join without a jump.
  start->runAction(
      engine::Repeat::create(engine::Sequence::create({engine::RotateTo::create(0.25, -20),
                                                       engine::RotateTo::create(0.5, 20),
                                                       engine::RotateTo::create(0.25, 0)}),
                             kWobbleRepeats));

  screen_kit::addBackButton(this, kBackButtonPosition, kBackMenuZ, [this] { backMenu(); });
  // The game always ends in its celebration, and its own pictures are few: the celebration's are
  // copied ahead from the start.
  ahead = screen_kit::prefetchAhead({celebration::images(), {celebration::kLionPicture}},
                                    {screen_kit::waysBackImages()});
  // boardLayout stays 0 until the start, so no touch before it matches an answer block.
  return true;
}

void ListenGameScene::onEnter() {
  // The intro is played by the Java host and not by the audio engine, so it needs its own stop
  // message; see startGame() and stopEverySound().
  JNItools::callJavaStaticStringMathod(kPlayHostEffect, kIntroSound);
  setKeypadEnabled(true);
  setTouchEnabled(true);
  engine::Layer::onEnter();
}

// Stops only the music. Effects and host sounds are stopped by stopEverySound(), which both ways
// out call before they change the scene.
void ListenGameScene::onExit() {
  audio().stopBackgroundMusic();
  engine::Layer::onExit();
}

void ListenGameScene::registerWithTouchDispatcher() {
  // Not swallowing, below the back button's menu.
  engine::TouchDispatcher::instance().addTargetedDelegate(this, 0, false);
}

// Silences the intro on both sound paths before the music starts, then takes the card and the
// start button away, since they lie above everything else at z 100. setView() then builds the
// level set in init().
void ListenGameScene::startGame() {
  audio().stopAllEffects();
  JNItools::callJavaStaticVoidMathod(kStopHostEffect);
  removeChildByTag(kTagIntroCard);
  removeChildByTag(kTagStartButton);
  audio().playBackgroundMusic("ListenGame/mp3/s23bgmusic.ogg", true);
  setView();
}

// ---- Prompts ----

namespace {

// Puts up the still first frame, starts its endless animation and plays the sound once. The sprite
// stays until it is removed by its tag, so each prompt needs a matching removal.
void showPrompt(ListenGameScene* layer, const Prompt& prompt) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(prompt.firstFrame);
  sprite->setPosition(prompt.at);
  layer->addChild(sprite, kBaseZ, prompt.tag);
  layer->init_Action(prompt.stem, prompt.frames, sprite, true, 0, prompt.secondsPerFrame);
  audio().playEffect(prompt.sound);
}

}  // namespace

void ListenGameScene::ear() {
  showPrompt(this, kEar);
}

// The endless animation runs on the sprite and ends with it.
void ListenGameScene::removeear() {
  removeChildByTag(kTagEar);
}

// setView() calls this right after removeear(), so the two prompts are not on show together.
void ListenGameScene::hand() {
  showPrompt(this, kHand);
  // The only place besides the set-up that opens touches.
  touchOpen = true;
}

void ListenGameScene::removehand() {
  removeChildByTag(kTagHand);
}

// ---- Praise and score ----

void ListenGameScene::star() {
  const listen_game::Praise& said = listen_game::kPraises[listen_game::drawOfThree()];
  audio().playEffect(said.sound);
  // A second draw, so the place the star flies from is independent of the praise just spoken.
  const listen_game::Praise& from = listen_game::kPraises[listen_game::drawOfThree()];

  engine::Sprite* flying = engine::Sprite::createWithSpriteFrameName("s23star.png");
  flying->setPosition(from.starFrom);
  // Flies for 0.5 s, then removes the star already resting there and blinks: it shrinks, fades
  // out, grows back and fades in, 1.1 s in all. It ends at opacity 180 out of 255 and stays as the
  // new resting star.
  flying->runAction(engine::Sequence::create({
      engine::MoveTo::create(0.5, kScoreStarPosition),
      engine::CallFunc::create([this] { removestar(); }),
      engine::ScaleTo::create(0.1, 0.5f),
      engine::FadeTo::create(0.2, 0),
      engine::ScaleTo::create(0.1, 1.0f),
      engine::FadeTo::create(0.2, 180),
  }));
  addChild(flying, kFlyingStarZ, kTagStar);
  audio().playEffect(kStarSound);
}

void ListenGameScene::removestar() {
  // The first star in order of addition: the one resting on the score before this one landed.
  removeChildByTag(kTagStar);
}

// Only redraws the label; score must be updated before the call.
void ListenGameScene::changeGrade() {
  auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagScoreLabel));
  if (!label) return;
  // Room enough for any 32-bit int: "-2147483648" needs 12 bytes with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", score);
  label->setString(text);
}

// ---- Sounds ----

ListenGameScene::SoundCall ListenGameScene::soundCallFor(Word word) {
  // Index = Word.
  static constexpr SoundCall kCalls[listen_game::kWordCount] = {
      &ListenGameScene::soundbig,   &ListenGameScene::soundsmall, &ListenGameScene::soundtall,
      &ListenGameScene::soundshort, &ListenGameScene::soundfat,   &ListenGameScene::soundthin,
  };
  // The table must keep the order of the Word enumerators, as nothing checks that a word matches
  // its method.
  return kCalls[static_cast<size_t>(word)];
}

void ListenGameScene::playWordSound(Word word) {
  audio().playEffect(listen_game::wordArt(word).sound);
}

// Each word has a method without arguments so that light() can keep a SoundCall pointer and call
// it later from an action; the sound itself comes from wordArt().
void ListenGameScene::soundbig() {
  playWordSound(Word::kBig);
}
void ListenGameScene::soundsmall() {
  playWordSound(Word::kSmall);
}
void ListenGameScene::soundtall() {
  playWordSound(Word::kTall);
}
void ListenGameScene::soundshort() {
  playWordSound(Word::kShort);
}
void ListenGameScene::soundfat() {
  playWordSound(Word::kFat);
}
void ListenGameScene::soundthin() {
  playWordSound(Word::kThin);
}
void ListenGameScene::soundno() {
  audio().playEffect(kNoSound);
}

// ---- The end ----

void ListenGameScene::win() {
  // Hands over two callbacks: one closes touches so that no more answers are taken, the other
  // leaves for the menu.
  playWinCelebration(this,
                     CelebrationParams{[this] { touchOpen = false; }, [this] { backMenu(); }});
}

void ListenGameScene::init_Action(const std::string& stem, int count, engine::Node* node, bool loop,
                                  int reverse, float secondsPerFrame) {
  runNumberedFrameAnimation(stem.c_str(), count, node, loop, reverse, secondsPerFrame);
}

// Sounds come from two places, the Java host and the audio engine, and stopping one does not reach
// the other.
void ListenGameScene::stopEverySound() {
  JNItools::callJavaStaticVoidMathod(kStopHostEffect);
  audio().stopAllEffects();
  audio().stopBackgroundMusic();
}

void ListenGameScene::backMenu() {
  stopEverySound();
  // Without a menu scene the game stays on show, already silent.
  if (engine::Scene* menu = buildTargetScene(kTargetMainMenu)) {
    screen_kit::showInstead(menu);
  }
}

void ListenGameScene::keyBackClicked() {
  stopEverySound();
  // Played after stopEverySound(), which would otherwise cut the click off.
  screen_kit::playClick();
  if (LoadingLayer* loading = LoadingLayer::initWithTargetLayer(kTargetMainMenu)) {
    screen_kit::showInstead(loading);
  }
}

// Moving and lifting the finger do nothing here, so a tap can only take effect when the touch
// begins.
void ListenGameScene::touchMoved(engine::Touch*) {}

void ListenGameScene::touchEnded(engine::Touch*) {}
