// The whole game dragged through in order: every arrival, drop, reward, clear-away, background,
// the surf and the celebration; and the bubble sounds.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/game/seabeach/SeaBeachStage.h"

namespace seabeach_test {
namespace {

using Sounds = std::vector<std::string>;
using SeaBeachPlayTest = SeaBeachTest;

constexpr long kClock = 1767225600;  // the harness's wall clock
constexpr int kBallTag = 1;
constexpr engine::Vec2 kAwayRight{2048, 384}, kAwayLeft{-2048, 384};

// Where a level ends, its things (indexes into kRows) and the background that follows.
struct LevelEnd {
  // The number of placed things that ends the level. It is last + 1, as things are placed in index
  // order.
  int count;
  int first, last;
  const char* backgroundAfter;
};
// The ranges join without gaps: each first is the previous last + 1. Things 32 to 35 have no row,
// because the thirty-sixth drop ends the game instead of a level.
const LevelEnd kLevelEnds[] = {
    {8, 0, 7, kSea2},       {12, 8, 11, kSea1},     {20, 12, 19, kSeaside},
    {28, 20, 27, kSeaside}, {32, 28, 31, kSeaside},
};

// Null means the count ends no level, which includes 36. Callers use that to choose the path after
// a drop.
const LevelEnd* levelEndAt(int count) {
  for (const LevelEnd& end : kLevelEnds) {
    if (end.count == count) return &end;
  }
  return nullptr;
}

int countOf(const Sounds& sounds, const std::string& sound) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

class SeaBeachPlayThrough : public SeaBeachTest {
 protected:
  // What a drop that makes `count` sounds at once.
  Sounds soundsOfDrop(int i, int count) const {
    // The order matters, since the whole list is compared with what was played: bubble, word,
    // kick, bubble loop, arrival.
    Sounds sounds = {bubbleSoundFor(kClock), wordSound(kRows[i])};
    if (kRows[i].tag == 115) sounds.push_back(kFootball);
    // The first seven drops each add one more loop, which with the one from the set-up makes
    // eight.
    if (count <= 7) sounds.push_back(std::string(kSeaBubble) + " (loop)");
    // An even count completes a pair and brings the next at once, except where a level ends and
    // the arrival is delayed. So 2 and 4 sound here, but 8 and 36 do not.
    if (count % 2 == 0 && !levelEndAt(count) && count < kThings) sounds.push_back(kThingIn);
    return sounds;
  }

  void expectLevelAt(const LevelEnd& end, bool away) {
    for (int i = end.first; i <= end.last; ++i) {
      // Cleared things leave by the side of their index: even ones to the right, odd ones to the
      // left.
      const engine::Vec2 there = i % 2 == 0 ? kAwayRight : kAwayLeft;
      EXPECT_EQ(object(i)->getPosition(), away ? there : kRows[i].outlineTo) << kRows[i].tag;
      EXPECT_EQ(object(i)->getParent(), stage.layer()) << "placed things stay children";
    }
  }

  // A plain level end: 1 s later the level goes in 0.5 s and the next pair comes with it.
  void checkLevelEnd(const LevelEnd& end) {
    const std::string backgroundBefore = background()->imageName();
    // Stops just short of the 1 s mark to show that nothing has begun; the next step passes it at
    // 1.05 s.
    stage.advance(0.95);
    expectLevelAt(end, false);
    EXPECT_EQ(countOf(effects(), kThingIn), 0);
    stage.advance(0.1);
    EXPECT_EQ(countOf(effects(), kThingIn), 1);
    EXPECT_EQ(background()->imageName(), end.backgroundAfter);
    // Now at 1.55 s, just past the end of the 0.5 s slide that began at 1 s.
    stage.advance(0.5);
    expectLevelAt(end, true);
  }

  // The twentieth: the fish go at 1 s (with every effect), the surf comes at 1.5 s and the first
  // crabs at 3.3 s, under the wave.
  void checkSurf(const LevelEnd& end) {
    stage.advance(0.95);
    expectLevelAt(end, false);
    // Looked for in the full audio log, as stopping effects is a call and not an effect that was
    // played.
    EXPECT_EQ(countOf(stage.audioLog(), "stopAllEffects"), 0);
    stage.advance(0.1);
    EXPECT_EQ(countOf(stage.audioLog(), "stopAllEffects"), 1);
    stage.advance(0.4);  // 1.45 s
    EXPECT_EQ(countOf(effects(), kSurf), 0);
    EXPECT_EQ(background()->imageName(), kSea1);
    stage.advance(0.1);  // 1.55 s
    expectLevelAt(end, true);
    EXPECT_EQ(countOf(effects(), kSurf), 1);
    EXPECT_EQ(background()->imageName(), kSeaside);
    engine::Sprite* wave = spriteShowing(kWave);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->getZOrder(), 2);
    EXPECT_FLOAT_EQ(wave->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(wave->getScaleY(), 1.25f);
    // The surf has only just begun, so the wave is still at its starting place below the stage.
    EXPECT_EQ(wave->getPosition(), engine::Vec2(640, -480));
    stage.advance(1.3);  // 2.85 s: covering since 2.8 s
    EXPECT_EQ(wave->getPosition(), engine::Vec2(640, 384));
    stage.advance(0.4);  // 3.25 s
    EXPECT_EQ(countOf(effects(), kThingIn), 0);
    // Thing 20 is the first crab, still at its waiting place off the stage.
    EXPECT_EQ(object(20)->getPosition(), engine::Vec2(1864, 690));
    stage.advance(0.1);  // 3.35 s
    EXPECT_EQ(countOf(effects(), kThingIn), 1);
    EXPECT_NE(object(20)->getPosition(), engine::Vec2(1864, 690));
    // The wave must still cover the stage here, or the player would see the crabs come in.
    EXPECT_EQ(wave->getPosition(), engine::Vec2(640, 384));
    stage.advance(1.5);  // 4.85 s: gone again, and left as a child
    EXPECT_EQ(wave->getPosition(), engine::Vec2(640, -480));
    EXPECT_EQ(wave->getParent(), stage.layer());
  }

  void checkBallAndBucket() {
    engine::Node* ball = stage.find({kBallTag});
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(ball)->imageName(), "s24ball.png");
    EXPECT_EQ(ball->getPosition(), engine::Vec2(666, 320));
    engine::Sprite* bucket = spriteShowing("s24bucket.png");
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->getPosition(), engine::Vec2(804, 83));
    // Without a tag the bucket can only be found by its picture, while the ball is found by tag.
    EXPECT_EQ(bucket->getTag(), engine::Node::kNoTag);
  }

  // The thirty-sixth: nothing more arrives; the celebration at 1.5 s, the menu 5 s later.
  void checkCelebration() {
    // Placed things and faded rewards stay as children, so the celebration's own nodes are told
    // apart by counting from here.
    const size_t childrenBefore = stage.layer()->getChildrenCount();
    stage.advance(1.45);
    EXPECT_EQ(countOf(effects(), kWinSound), 0);
    EXPECT_TRUE(stage.audio().musicPlaying());
    stage.advance(0.1);
    EXPECT_EQ(countOf(effects(), kWinSound), 1);
    EXPECT_FALSE(stage.audio().musicPlaying());
    const std::vector<engine::Node*>& children = stage.layer()->getChildren();
    // An assertion, because the lines below index the new children.
    ASSERT_EQ(children.size(), childrenBefore + 6);
    for (size_t c = childrenBefore; c < children.size(); ++c) {
      EXPECT_EQ(children[c]->getZOrder(), 101);
    }
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(children[childrenBefore])->imageName(),
              "ListenGame/image/winLayer/winbg-ipad.png");

    // Touches find nothing to pick up.
    clearAudio();
    // All 36 things carry their placed tags by now, so even a press right on the last person must
    // neither move it nor make a sound.
    const engine::Vec2 person = object(35)->getPosition();
    stage.press(person.x, person.y);
    stage.move(640, 200);
    stage.release(640, 200);
    EXPECT_EQ(object(35)->getPosition(), person);
    EXPECT_EQ(effects(), Sounds{});

    // Brings the time since the drop to 6.4 s, just before the way out at 1.5 + 5 = 6.5 s.
    stage.advance(4.85);
    EXPECT_EQ(screen(), "TreeAndSandLayer");
    stage.advance(0.1);
    const std::vector<std::string> log = stage.audioLog();
    ASSERT_GE(log.size(), 2u);
    // The log was cleared before the touches, so its first two entries come from leaving. Later
    // ones are left open.
    EXPECT_EQ(Sounds(log.begin(), log.begin() + 2), (Sounds{"stopAllEffects", "stopMusic"}));
    // The back key clicks on its way out; the end of the celebration must not.
    EXPECT_EQ(countOf(log, std::string("playEffect ") + kClick), 0);
    stage.frame();
    EXPECT_EQ(screen(), "VXMainScene");
  }
};

TEST_F(SeaBeachPlayThrough, EveryThingDraggedOntoItsOutlineInOrderPlaysTheWholeGame) {
  open();
  int bubbleLoops = 1;  // the one of the set-up
  for (int i = 0; i < kThings; ++i) {
    const ThingRow& row = kRows[i];
    const int count = i + 1;
    SCOPED_TRACE("tag " + std::to_string(row.tag));
    ASSERT_TRUE(waitForArrival(i));
    // Null until the ball has come in after the thirty-second drop. It is fetched before the drag,
    // since the drop of 115 kicks the ball away.
    engine::Node* ball = stage.find({kBallTag});
    clearAudio();

    dragOntoOutline(i);
    ASSERT_EQ(placedCount(), count);
    EXPECT_EQ(object(i)->getTag(), row.tag + 200);
    EXPECT_EQ(outline(i)->getParent(), nullptr);
    // Compared before any time passes, so only the sounds of the drop itself count.
    EXPECT_EQ(effects(), soundsOfDrop(i, count));
    bubbleLoops += countOf(effects(), std::string(kSeaBubble) + " (loop)");
    const std::vector<engine::Node*>& children = stage.layer()->getChildren();
    // The reward adds the box and then the word, so they are the last two children right after the
    // drop. The pointers are taken now because later arrivals may add more children behind them.
    auto* box = dynamic_cast<engine::Sprite*>(children[children.size() - 2]);
    auto* word = dynamic_cast<engine::Sprite*>(children.back());
    ASSERT_TRUE(box && word);
    EXPECT_EQ(box->imageName(), row.boxLeft ? "s24boxleft.png" : "s24boxright.png");
    EXPECT_EQ(box->getPosition(), row.boxAt);
    EXPECT_EQ(word->imageName(), std::string("s24") + row.word + ".png");
    EXPECT_EQ(word->getPosition(), row.wordAt);
    EXPECT_EQ(box->getOpacity(), 255);

    stage.frame();
    EXPECT_EQ(object(i)->getPosition(), row.outlineTo) << "snapped into place";
    EXPECT_EQ(object(i)->imageName(), std::string(row.placedStem) + "1.png");
    if (row.tag == 115) {
      ASSERT_NE(ball, nullptr);
      stage.advance(0.7);
      EXPECT_EQ(ball->getPosition(), engine::Vec2(-358, 400));
    }

    if (const LevelEnd* end = levelEndAt(count)) {
      // The twentieth drop has its own timetable, with the new background at 1.5 s instead of 1 s.
      if (count == 20) {
        checkSurf(*end);
      } else {
        checkLevelEnd(*end);
      }
      if (count == 32) checkBallAndBucket();
    } else if (count == kThings) {
      EXPECT_EQ(bubbleLoops, 8);
      checkCelebration();
      // The main menu has replaced the game, so the box and word pointers must not be used any
      // more.
      return;
    } else {
      // Gives the box and word time to fade; the level-end checks above already take longer than
      // this.
      stage.advance(1.0);
    }
    // Both have faded out by now and stay as invisible children.
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_EQ(word->getOpacity(), 0);
    EXPECT_EQ(box->getParent(), stage.layer());
  }
}

TEST_F(SeaBeachPlayTest, APlacedThingLoopsItsFramesUpwardAFifthOfASecondEach) {
  open();
  ASSERT_TRUE(waitForArrival(0));
  dragOntoOutline(0);  // three frames
  const std::string stem = kRows[0].placedStem;
  stage.frame();
  // After 3 comes 1 again, not 2, which shows that the loop starts over instead of running
  // backwards.
  for (int frame : {1, 2, 3, 1, 2}) {
    EXPECT_EQ(object(0)->imageName(), stem + std::to_string(frame) + ".png");
    stage.advance(0.2);
  }
}

TEST_F(SeaBeachPlayTest, AtOddCountsNothingArrives) {
  open();
  placeUpTo(2);
  ASSERT_TRUE(waitForArrival(2));
  clearAudio();
  // The third drop leaves a pair half done, so things 4 and 5 must stay where they wait until the
  // fourth.
  dragOntoOutline(2);
  stage.advance(1.0);
  EXPECT_EQ(countOf(effects(), kThingIn), 0);
  EXPECT_EQ(object(4)->getPosition(), engine::Vec2(1864, 690));
  EXPECT_EQ(outline(4)->getPosition(), kRows[4].outlineFrom);
}

TEST_F(SeaBeachPlayTest, TheBubbleOfADropIsDrawnFromTheWallClockSecond) {
  // Reseeded with the second before each draw: drops within one second sound alike.
  const long seconds[] = {kClock, kClock + 1, kClock + 2, kClock + 3, kClock + 4, kClock + 5};
  open();
  // Six drops stay clear of the first level end at 8, so each next thing arrives without a
  // clear-away.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(seconds[i]);
    // Set before the drop, because the drop reads the clock to seed its draw.
    stage.setWallClock(seconds[i]);
    ASSERT_TRUE(waitForArrival(i));
    clearAudio();
    dragOntoOutline(i);
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(effects().front(), bubbleSoundFor(seconds[i]));
  }
  std::vector<std::string> heard;
  for (long second : seconds) heard.push_back(bubbleSoundFor(second));
  // Guards the test itself: if all six seconds gave the same bubble, the loop above would pass
  // even with the clock ignored.
  EXPECT_GT(std::set<std::string>(heard.begin(), heard.end()).size(), 1u);
}

}  // namespace
}  // namespace seabeach_test
