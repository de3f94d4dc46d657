/*
 * Gives the contest layers their common parts: bar buttons, prompts, the countdown board and
 * label, sliding words and the ways out. The helpers keep no state of their own; what they make
 * lives in the layer's node tree under the caller's tag, and later steps arrive as callbacks at
 * the end of action sequences. A round typically goes from dropTimerBoard to makeTimeLabel, ticks
 * through countDownLabel and ends with slideFirstWord and slideWord.
 */
#include "Classes/contest/ContestFrame.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Seams.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace contest {

namespace {

constexpr int kPromptZ = 3;
constexpr float kPromptSmall = 0.6f;
constexpr float kPromptFull = 1.0f;
constexpr uint8_t kPromptShown = 180;
constexpr double kPromptHold = 2;
constexpr double kPromptPulse = 2.5;

constexpr double kBobSeconds = 1;
constexpr double kBoardDrop = 0.3;

constexpr char kTimeFont[] = "Arial";
constexpr float kTimeFontSize = 70;
constexpr engine::Color3B kTimeColour(102, 51, 0);

engine::CallFunc* call(std::function<void()> then) {
  return engine::CallFunc::create(std::move(then));
}

engine::ActionInterval* wordMove(const WordPath& path, const WordMotion& motion) {
  engine::ActionInterval* move = engine::MoveTo::create(motion.seconds, path.to);
  // This easing runs a little past the end point and settles back on it.
  if (motion.easeBackOut) return engine::EaseBackOut::create(move);
  return move;
}

}  // namespace

// Gives 0 to n - 1, so 3 yields 0, 1 or 2. n must not be 0, as the remainder would be undefined.
uint32_t randomBelow(uint32_t n) {
  return engine::seams::random32() % n;
}

engine::Menu* addBarButton(engine::Node* layer, const BarButton& button, int z,
                           std::function<void()> onTap) {
  engine::MenuItemImage* item = engine::MenuItemImage::create(
      button.image, button.image, [onTap = std::move(onTap)](engine::MenuItem*) {
        if (onTap) onTap();
      });
  engine::Menu* menu = engine::Menu::create({item});
  menu->setPosition(button.position);
  // A button built switched off stays so until setButtonOn is called for it.
  menu->setTouchEnabled(button.onAtBuild);
  layer->addChild(menu, z, button.tag);
  return menu;
}

void setButtonOn(engine::Node* menu, bool on) {
  // A null node or one that is not a layer fails the cast and is left alone, so callers may pass a
  // tag lookup directly.
  if (auto* layer = dynamic_cast<engine::Layer*>(menu)) layer->setTouchEnabled(on);
}

void bubbleShake(engine::Node* node) {
  const engine::Vec2 p = node->getPosition();
  const uint32_t a = randomBelow(3);
  const uint32_t b = randomBelow(5);
  // The far point lies 3 to 5 right and 5 to 9 down. From (100, 100), draws of 2 and 4 give (105,
  // 91). Both ends are absolute, so the node has to be in place before the call.
  const engine::Vec2 t(p.x + 3 + static_cast<float>(a), p.y - 5 - static_cast<float>(b));
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(kBobSeconds, t), engine::MoveTo::create(kBobSeconds, p))));
}

void leaveTo(engine::Scene* (*buildNext)()) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // Sound stops before the click is played, or the click would be cut off with the rest.
  audio.stopAllEffects();
  audio.stopBackgroundMusic();
  screen_kit::playClick();
  // If the build gives null, the present screen stays, with its music already stopped.
  if (engine::Scene* next = buildNext()) screen_kit::showInstead(next);
}

engine::Scene* mainMenuScene() {
  return buildTargetScene(kTargetMainMenu);
}

// Goes to the menu through the loading screen, while mainMenuScene builds the menu at once. With
// no loading layer nothing is replaced.
void leaveByBackKey() {
  screen_kit::playClick();
  if (LoadingLayer* loading = LoadingLayer::initWithTargetLayer(kTargetMainMenu)) {
    screen_kit::showInstead(loading);
  }
}

void registerLayerTouch(engine::Layer* layer) {
  engine::TouchDispatcher::instance().addTargetedDelegate(layer, 0, false);
}

engine::Vec2 loggedTouchPoint(const engine::Layer* layer, const engine::Touch* touch) {
  const engine::Vec2 p = layer->convertTouchToNodeSpace(touch);
  engine::log(kTouchLogFormat, p.x, p.y);
  return p;
}

bool childContains(const engine::Node* layer, int tag, engine::Vec2 point) {
  const engine::Node* child = layer->getChildByTag(tag);
  // The box is in the layer's coordinates, so the point has to be too, as loggedTouchPoint returns
  // it. A missing child counts as not hit.
  return child && child->boundingBox().containsPoint(point);
}

engine::Sprite* addPrompt(engine::Node* layer, engine::Vec2 position, int tag) {
  engine::Sprite* prompt = engine::Sprite::create(kPromptImage);
  prompt->setPosition(position);
  prompt->setScale(kPromptSmall);
  prompt->setOpacity(0);
  layer->addChild(prompt, kPromptZ, tag);
  // One cycle lasts 2 + 2.5 + 2.5 = 7 s. The prompt starts small and clear, so the first hold and
  // fade show nothing: it begins to appear at 4.5 s and is full at 7 s. It then holds until 9 s
  // and has faded by 11.5 s.
  prompt->runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::DelayTime::create(kPromptHold),
      engine::Spawn::create(engine::ScaleTo::create(kPromptPulse, kPromptSmall),
                            engine::FadeTo::create(kPromptPulse, 0)),
      engine::Spawn::create(engine::ScaleTo::create(kPromptPulse, kPromptFull),
                            engine::FadeTo::create(kPromptPulse, kPromptShown)),
  })));
  return prompt;
}

engine::Label* makeTimeLabel(int start) {
  engine::Label* label = engine::Label::create(std::to_string(start), kTimeFont, kTimeFontSize);
  label->setColor(kTimeColour);
  return label;
}

engine::Sprite* dropTimerBoard(engine::Node* layer, engine::Vec2 from, engine::Vec2 to, int tag,
                               int z, std::function<void()> onLanded) {
  engine::Sprite* board = engine::Sprite::create(kTimerBoardImage);
  board->setPosition(from);
  layer->addChild(board, z, tag);
  // onLanded runs once the 0.3 s drop is over, so a caller can start its countdown there.
  board->runAction(engine::Sequence::create(
      engine::EaseBounceOut::create(engine::MoveTo::create(kBoardDrop, to)),
      call(std::move(onLanded))));
  return board;
}

int countDownLabel(engine::Label* label) {
  // The number is read back from the label, so its text must stay a plain number: "10" becomes 9.
  // Nothing stops it at 0; the caller has to end its timer there.
  const int value = std::atoi(label->getString().c_str()) - 1;
  showCount(label, value);
  return value;
}

void showCount(engine::Label* label, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  label->setString(text);
  // Sounds at 1, one tick before the count reaches 0.
  if (value == 1) engine::AudioEngine::instance().playEffect(kTimeoutSound);
}

void slideWord(engine::Node* layer, engine::Sprite* word, int tag, int z, const WordPath& path,
               const WordMotion& motion, double delay, std::function<void()> onArrival) {
  word->setPosition(path.from);
  layer->addChild(word, z, tag);
  std::vector<engine::FiniteTimeAction*> steps;
  // The steps run on the word, so it has to be in the layer for onArrival to come. Without a delay
  // the move begins at once.
  if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
  steps.push_back(wordMove(path, motion));
  steps.push_back(call(std::move(onArrival)));
  word->runAction(engine::Sequence::create(steps));
}

// Runs both callbacks from one sequence on the first word: onArrival at the end of the move,
// addSecond after a further gap. The second word therefore depends on the first still being there.
void slideFirstWord(engine::Node* layer, engine::Sprite* word, int tag, int z, const WordPath& path,
                    const WordMotion& motion, std::function<void()> onArrival, double gap,
                    std::function<void()> addSecond) {
  word->setPosition(path.from);
  layer->addChild(word, z, tag);
  word->runAction(
      engine::Sequence::create({wordMove(path, motion), call(std::move(onArrival)),
                                engine::DelayTime::create(gap), call(std::move(addSecond))}));
}

void runAfter(engine::Node* node, double seconds, std::function<void()> then) {
  // The wait is an action of the node, so it belongs to that node; several waits can run on one
  // node side by side.
  node->runAction(
      engine::Sequence::create(engine::DelayTime::create(seconds), call(std::move(then))));
}

void removeFromParent(engine::Node* node) {
  if (node) node->removeFromParent(true);
}

}  // namespace contest
