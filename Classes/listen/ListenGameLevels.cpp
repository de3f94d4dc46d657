// Building a level (boards, pictures, prompt sequence) and lighting its sequence.
#include <optional>

#include "Classes/listen/ListenGameScene.h"
#include "Classes/listen/ListenRules.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr char kBoardFrame[] = "s23board.png";
constexpr float kBoardScaleX = 1.25f;
constexpr int kBoardZ = 2;
constexpr int kPictureZ = 3;
constexpr int kLitBoardZ = 1;
constexpr int kLitWordZ = 3;

// Tags a level can leave behind: the lit pictures, and boards with pictures up to tag 22.
constexpr int kFirstLitTag = 51;
constexpr int kLastLitTag = 56;
constexpr int kLastFewBoardsTag = 18;
constexpr int kLastManyBoardsTag = 22;

}  // namespace

// Clears the last level, puts up the boards of the current one and schedules its prompts: ear, lit
// words, then hand. Touches close here and reopen in hand(), so no answer is taken during the
// prompts.
void ListenGameScene::setView() {
  using namespace listen_game;
  touchOpen = false;
  const LevelPlan* plan = findLevelPlan(level);
  if (plan && plan->drawsLayout) {
    // The draw also serves as an index from 0, so adding 1 keeps the layout clear of 0, the value
    // it has before the start. Levels without drawsLayout keep the previous layout.
    boardLayout = drawOfThree() + 1;
  }
  // The lit sprites only fade out at the end of their actions and remain as children, so they are
  // removed here.
  for (int tag = kFirstLitTag; tag <= kLastLitTag; ++tag) removeChildByTag(tag);

  const int boardCount = boardCountForLevel(level);
  // The range follows the new level's board count; tags 19 to 22 are cleared only when that is not
  // the smaller count.
  const int lastTag = boardCount == kFewBoards ? kLastFewBoardsTag : kLastManyBoardsTag;
  for (int tag = kTagFirstBoard; tag <= lastTag; ++tag) removeChildByTag(tag);
  addBoardsAndPictures(boardCount);

  if (!plan) return;  // level 7: boards only, touches stay closed until the celebration
  if (plan->restartsAnswer) answerStep = 1;
  // handAfterLight is counted from the start of light(), which returns at once, so it has to cover
  // the whole time the words take to light up.
  runAction(engine::Sequence::create({
      engine::DelayTime::create(plan->earAfter),
      engine::CallFunc::create([this] { ear(); }),
      engine::DelayTime::create(kLightAfterEar),
      engine::CallFunc::create([this] { light(); }),
      engine::DelayTime::create(plan->handAfterLight),
      engine::CallFunc::create([this] { removeear(); }),
      engine::CallFunc::create([this] { hand(); }),
  }));
}

// Boards depend on the count alone, pictures on the count and the drawn layout. Both get fixed
// tags, by which setView() removes them later.
void ListenGameScene::addBoardsAndPictures(int boardCount) {
  using namespace listen_game;
  for (const BoardPlace& place : kBoardPlaces) {
    if (place.boardCount != boardCount) continue;
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(kBoardFrame);
    board->setPosition(place.at);
    board->setScaleX(kBoardScaleX);
    addChild(board, kBoardZ, place.tag);
  }
  for (const LayoutPicture& picture : kLayoutPictures) {
    if (picture.boardCount != boardCount || picture.layout != boardLayout) continue;
    engine::Sprite* sprite =
        engine::Sprite::createWithSpriteFrameName(wordArt(picture.word).picture);
    sprite->setPosition(picture.at);
    addChild(sprite, kPictureZ, picture.pictureTag);
  }
}

void ListenGameScene::light() {
  using namespace listen_game;
  const LevelPlan* plan = findLevelPlan(level);
  const LevelSequence* sequence = findSequence(boardLayout, level);
  if (!plan || !sequence) return;
  const int boardCount = boardCountForLevel(level);
  // The second bound keeps k inside the sequence and slot tables whatever length the plan gives.
  for (int k = 0; k < plan->sequenceLength && k < kMaxSequence; ++k) {
    const int board = sequence->boards[k];
    const std::optional<engine::Vec2> at = boardPlace(boardCount, board);
    const LayoutPicture* picture = pictureOnBoard(boardCount, boardLayout, board);
    // A step without a board place or a picture is skipped; the others keep their own slots and
    // times.
    if (!at || !picture) continue;
    const LightSlot& slot = kLightSlots[k];
    // With no wait the sequences below receive null as their first entry.
    const bool waits = slot.startsAfter > 0;
    // The first word shows at once; the later ones stay invisible until their turn.
    engine::FiniteTimeAction* wait = waits ? engine::DelayTime::create(slot.startsAfter) : nullptr;

    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName(kHighlightFrame);
    highlight->setPosition(*at);
    highlight->setScaleX(kHighlightScaleX);
    highlight->setScaleY(kHighlightScaleY);
    if (waits) highlight->setOpacity(0);
    // Fades of zero length switch the sprite on and off at once, so it is visible for exactly
    // kLitSeconds.
    highlight->runAction(engine::Sequence::create({wait, engine::FadeIn::create(0),
                                                   engine::DelayTime::create(kLitSeconds),
                                                   engine::FadeOut::create(0)}));
    addChild(highlight, kLitBoardZ, slot.highlightTag);

    const SoundCall sound = soundCallFor(picture->word);
    engine::Sprite* word =
        engine::Sprite::createWithSpriteFrameName(wordArt(picture->word).wordPicture);
    word->setPosition(wordPlaceFor(*at));
    if (waits) word->setOpacity(0);
    // Follows the same timing as the highlight but with a delay of its own, as one action object
    // should not be shared between two sequences. The word is spoken at the moment it appears.
    word->runAction(engine::Sequence::create(
        {waits ? engine::DelayTime::create(slot.startsAfter) : nullptr, engine::FadeIn::create(0),
         engine::CallFunc::create([this, sound] { (this->*sound)(); }),
         engine::DelayTime::create(kLitSeconds), engine::FadeOut::create(0)}));
    addChild(word, kLitWordZ, slot.wordTag);
  }
}
