// Judging a tap: the start button, then the answer block of (layout, level, step), its boards in
// their test order, and the right or wrong outcome with its feedback and what it sets going.
#include <optional>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "Classes/listen/ListenRules.h"
#include "Classes/shell/Celebration.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

// The highlight and the word picture both hold for this long, so they disappear together.
constexpr double kFeedbackSeconds = 0.5;

// A null node counts as a miss, so callers pass a tag look-up straight in without checking it
// first.
bool hits(const engine::Node* node, engine::Vec2 p) {
  return node && node->boundingBox().containsPoint(p);
}

}  // namespace

bool ListenGameScene::touchBegan(engine::Touch* touch) {
  if (!touchOpen) return true;
  const engine::Vec2 p = convertTouchToNodeSpace(touch);
  // The starting touch goes on to be judged against the level-1 boards it has just built.
  if (hits(getChildByTag(kTagStartButton), p)) startGame();
  judgeTap(p);
  return true;
}

// Tests the expected board before the others, so a tap inside two overlapping boxes counts for the
// expected one. With no block for the held layout, level and step, the tap is dropped and nothing
// changes.
void ListenGameScene::judgeTap(engine::Vec2 p) {
  const listen_game::AnswerBlock* block =
      listen_game::findAnswerBlock(boardLayout, level, answerStep);
  if (!block) return;
  for (int board : block->testOrder) {
    // Four-board orders such as {12, 11, 13, 14} leave two zeros at the end of the array;
    // six-board orders fill it.
    if (board == 0) break;
    if (hits(getChildByTag(board), p)) {
      answer(*block, board);
      return;
    }
  }
}

// A wrong tap ends the level at any step, a right one only at the last. In layout 1, level 2,
// tapping 12 at step 1 just moves the step to 2, as 1 is below the length 2; tapping 13 then adds
// 10 points, sets the level to 3 and closes touches.
void ListenGameScene::answer(const listen_game::AnswerBlock& block, int tappedBoard) {
  using namespace listen_game;
  const bool right = tappedBoard == block.expected;
  const LevelPlan* plan = findLevelPlan(block.level);
  const bool last = block.step == kAnyStep || (plan && block.step >= plan->sequenceLength);
  if (right && !last) {
    ++answerStep;
    showFeedback(block, tappedBoard, true);
    return;
  }
  const Outcome* outcome = findOutcome(right, block.layout, block.level, block.step);
  if (right && plan) score += plan->points;
  // Set before the scripts start, so a kSetView cue in them finds the new level. The block is a
  // table row and still names the old one.
  if (outcome) level = outcome->levelAfter;
  touchOpen = false;
  showFeedback(block, tappedBoard, right);
  if (!outcome) return;
  runScript(outcome->first);
  runScript(outcome->second);
}

void ListenGameScene::showFeedback(const listen_game::AnswerBlock& block, int tappedBoard,
                                   bool right) {
  using namespace listen_game;
  // The boards of the block's level: the field may already name the next one.
  const int boardCount = boardCountForLevel(block.level);
  const std::optional<engine::Vec2> at = boardPlace(boardCount, tappedBoard);
  const LayoutPicture* picture = pictureOnBoard(boardCount, block.layout, tappedBoard);
  if (!at || !picture) return;

  engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName(kHighlightFrame);
  highlight->setPosition(*at);
  highlight->setScaleX(kHighlightScaleX);
  highlight->setScaleY(kHighlightScaleY);
  highlight->runAction(engine::Sequence::create({engine::FadeIn::create(0),
                                                 engine::DelayTime::create(kFeedbackSeconds),
                                                 engine::FadeOut::create(0)}));
  addChild(highlight, tappedBoard == block.raisedHighlightBoard ? kRaisedHighlightZ : kHighlightZ);

  const SoundCall sound = soundCallFor(picture->word);
  engine::Sprite* word =
      engine::Sprite::createWithSpriteFrameName(wordArt(picture->word).wordPicture);
  word->setPosition(wordPlaceFor(*at));
  // The word is spoken as its picture appears; after a wrong tap soundno follows once the hold is
  // over.
  word->runAction(engine::Sequence::create(
      {engine::FadeIn::create(0), engine::CallFunc::create([this, sound] { (this->*sound)(); }),
       engine::DelayTime::create(kFeedbackSeconds), engine::FadeOut::create(0),
       right ? nullptr : engine::CallFunc::create([this] { soundno(); })}));
  addChild(word, right ? block.rightWordZ : block.wrongWordZ);
}

// Turns the beats into one sequence on the layer. The loop has no length to go by, so each script
// must close with kEnd.
void ListenGameScene::runScript(const listen_game::Beat* script) {
  using listen_game::Cue;
  if (!script) return;
  std::vector<engine::FiniteTimeAction*> steps;
  for (const listen_game::Beat* beat = script; beat->cue != Cue::kEnd; ++beat) {
    switch (beat->cue) {
      case Cue::kDelay:
        steps.push_back(engine::DelayTime::create(beat->seconds));
        break;
      case Cue::kStar:
        steps.push_back(engine::CallFunc::create([this] { star(); }));
        break;
      case Cue::kChangeGrade:
        steps.push_back(engine::CallFunc::create([this] { changeGrade(); }));
        break;
      case Cue::kRemoveHand:
        steps.push_back(engine::CallFunc::create([this] { removehand(); }));
        break;
      case Cue::kSetView:
        steps.push_back(engine::CallFunc::create([this] { setView(); }));
        break;
      case Cue::kWin:
        steps.push_back(engine::CallFunc::create([this] { win(); }));
        // Assigned while the script is being built, not when the cue fires, which puts it 2 or 3
        // seconds ahead of win().
        celebrationSoon = celebration::soon();
        break;
      case Cue::kEnd:
        break;
    }
  }
  runAction(engine::Sequence::create(steps));
}
