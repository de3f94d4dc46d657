// The round frame the three two-player contests share: the switch bar and the ways out, the
// bobbing buttons, the pulsing prompts, the countdown, the sliding result words and the small
// timing helpers. Each contest's layer keeps its own round state and calls these; the numbers
// that differ between contests come in as plain structs from the contest's data table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Layer;
class Menu;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

namespace contest {

// The left player is side 1, the right player side 2.
enum Side { kLeft = 1, kRight = 2 };

constexpr char kPromptImage[] = "CompeteGame/image/s22prompt-ipad.png";
constexpr char kTimerBoardImage[] = "CompeteGame/image/s22middle-ipad.png";
constexpr char kTimeoutSound[] = "CompeteGame/audio/s22timeout.mp3";
constexpr char kTouchLogFormat[] = "TouchBegan location.%f,location.%f";

// A draw from the contests' random source (never seeded), reduced modulo n.
uint32_t randomBelow(uint32_t n);

// ---- Switch bar and ways out ----

// One button of the switch bar (or the back button): a one-item menu whose normal and selected
// images are the same file.
struct BarButton {
  const char* image;
  engine::Vec2 position;
  int tag;         // engine::Node::kNoTag for none
  bool onAtBuild;  // its menu takes touches from the start
};

// Adds the button's menu to `layer` at z `z`; `onTap` runs when a touch is released on it.
engine::Menu* addBarButton(engine::Node* layer, const BarButton& button, int z,
                           std::function<void()> onTap);
// Turns a bar button's (or any menu's) touch handling on or off; an absent node is ignored.
void setButtonOn(engine::Node* menu, bool on);

// Endless bobbing: draws a in 0..2 then b in 0..4 and moves between the node's place p and
// (p.x + 3 + a, p.y - 5 - b), 1 s each way.
void bubbleShake(engine::Node* node);

// The back button's and the switch buttons' way out: stops every effect and the music, clicks,
// then builds the next scene (after the click, so sounds its build plays are not stopped) and
// replaces the running scene by it without a transition.
void leaveTo(engine::Scene* (*buildNext)());
// The main menu's scene factory, through the route table.
engine::Scene* mainMenuScene();
// The device back key's way out: a click, then the loading screen for the main menu. Effects
// are left playing; the music stops as the contest leaves the stage.
void leaveByBackKey();

// ---- Touch ----

// Registers the layer as a single-touch handler at priority 0 that does not swallow.
void registerLayerTouch(engine::Layer* layer);
// The touch in the layer's space, logged with "TouchBegan location.%f,location.%f".
engine::Vec2 loggedTouchPoint(const engine::Layer* layer, const engine::Touch* touch);
// Whether `tag` names a child of `layer` whose bounding box holds `point`.
bool childContains(const engine::Node* layer, int tag, engine::Vec2 point);

// ---- Prompts ----

// A pulsing prompt at `position`, z 3, scale 0.6, opacity 0: waits 2 s, shrinks out to 0.6 and
// opacity 0 over 2.5 s, swells in to 1.0 and opacity 180 over 2.5 s, and again, forever.
engine::Sprite* addPrompt(engine::Node* layer, engine::Vec2 position, int tag);

// ---- Countdown ----

// "Arial" 70 in (102, 51, 0), showing `start`.
engine::Label* makeTimeLabel(int start);
// The board, dropped in from `from` to `to` in 0.3 s with a bounce, then `onLanded`.
engine::Sprite* dropTimerBoard(engine::Node* layer, engine::Vec2 from, engine::Vec2 to, int tag,
                               int z, std::function<void()> onLanded);
// The count is kept only in the label: reads its text back, shows one less with "%d" and
// answers the new value; the timeout sound plays when it reaches 1.
int countDownLabel(engine::Label* label);
// Shows `value` on the label, with the timeout sound when it is 1.
void showCount(engine::Label* label, int value);

// ---- Result words ----

struct WordPath {
  engine::Vec2 from, to;
};
struct WordMotion {
  double seconds;
  bool easeBackOut;
};

// Adds `word` at `path.from`, waits `delay`, moves it to `path.to`, then runs `onArrival`.
void slideWord(engine::Node* layer, engine::Sprite* word, int tag, int z, const WordPath& path,
               const WordMotion& motion, double delay, std::function<void()> onArrival);
// The winner's word: slides in, runs `onArrival` (its voice), then `gap` seconds later
// `addSecond` (the other word).
void slideFirstWord(engine::Node* layer, engine::Sprite* word, int tag, int z, const WordPath& path,
                    const WordMotion& motion, std::function<void()> onArrival, double gap,
                    std::function<void()> addSecond);

// ---- Timing ----

// Runs on `node` a delay of `seconds` followed by `then`.
void runAfter(engine::Node* node, double seconds, std::function<void()> then);
// The node leaves its parent with clean-up: the end of a short-lived node's life.
void removeFromParent(engine::Node* node);

}  // namespace contest
