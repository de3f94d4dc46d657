// The big/small contest's art against its places: children a finger can hit, balloons the bee
// can find, and a bubble curtain that hides the change of children.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// Lays the contest's pictures out at the coordinates listed here and checks the resulting boxes
// against the stage, against each other and against the least finger size. The tables hold the
// places and frame names, and the fixture gives each test its own picture index to look the sizes
// up in. A picture that yields no size is skipped in the loops, so the other rows are still
// checked; the curtain is required, since its test has nothing else to look at.
struct CharacterSet {
  int set;
  Point left, right;  // where the children stand
  const char* leftBalloon;
  const char* rightBalloon;
};

const CharacterSet kSets[] = {
    {1, {458, 378}, {810, 405}, "s22BSch1Bubble.png", "s22BSch1Bubble.png"},
    {2, {442, 346}, {892, 405}, "s22BSch2LeftBubble.png", "s22BSch2RightBubble.png"},
    {3, {416, 402}, {828, 422}, "s22BSch3LeftBubble.png", "s22BSch3RightBubble.png"},
};

// The bee aims at half of this height of the balloon, scaled like it.
constexpr double kBalloonHeight = 550;

const std::string kPrompt = "CompeteGame/image/s22prompt-ipad.png";
const std::string kCurtain = "CompeteGame/image/s22clourbubles-ipad.png";
constexpr double kCurtainScale = 2;
// The next children come on stage 2 s into the curtain's 5 s rise from y -600 to 1500.
constexpr double kCurtainYAtChange = -600 + (1500 + 600) * 2.0 / 5;

struct SlidingWord {
  const char* frame;
  Point from, to;
};
// A left word is centred at x -76, so it stays hidden up to a width of 152; a right word at 1352
// is only 72 beyond the edge at 1280, so its limit is 144.
const SlidingWord kWords[] = {
    {"s22bigleft.png", {-76, 594}, {76, 594}},
    {"s22smallleft.png", {-76, 594}, {76, 594}},
    {"s22bigright.png", {1352, 594}, {1204, 594}},
    {"s22smallright.png", {1352, 594}, {1204, 594}},
};

// Set 2 and side "left" give s22BSch2left1.png, s22BSch2left2.png and s22BSch2left3.png.
std::vector<std::string> childFrames(int set, const char* side) {
  std::vector<std::string> frames;
  for (int f = 1; f <= 3; ++f) {
    frames.push_back("s22BSch" + std::to_string(set) + side + std::to_string(f) + ".png");
  }
  return frames;
}

class BigSmallLayout : public ::testing::Test {
 protected:
  ScreenArt art{"big/small contest", kBigSmallSheets};
};

TEST_F(BigSmallLayout, ChildrenAreFingerSizedOnTheStageAndApart) {
  std::optional<engine::Size> prompt = art.size(kPrompt);
  for (const CharacterSet& s : kSets) {
    SCOPED_TRACE("set " + std::to_string(s.set));
    std::vector<Box> children;
    for (const auto& [side, at] : {std::pair<const char*, Point>{"left", s.left},
                                   std::pair<const char*, Point>{"right", s.right}}) {
      const std::vector<std::string> frames = childFrames(s.set, side);
      // Equal frame sizes let the first frame stand for all three in the checks that follow.
      expectSameSize(art, frames, std::string(side) + " child blowing");
      std::optional<engine::Size> child = art.size(frames[0]);
      if (!child) continue;
      EXPECT_GE(std::min(child->width, child->height), kMinFinger)
          << side << " child " << str(*child);
      const Box b = boxAt(at, *child);
      EXPECT_TRUE(inside(b, kStage)) << side << " child " << str(b) << " leaves the stage";
      children.push_back(b);
    }
    // A child without a size was skipped above, so the list can be short and must not be indexed
    // before this test.
    if (children.size() == 2) {
      EXPECT_FALSE(overlap(children[0], children[1])) << "the children overlap";
    }
    if (prompt) {
      // The children's places are also the prompts' places. Set 1 is the tightest: 810 - 458 = 352
      // across and 27 up, so prompts both wider than 352 and taller than 27 would overlap.
      EXPECT_FALSE(overlap(boxAt(s.left, *prompt), boxAt(s.right, *prompt)))
          << "the prompts overlap at full size";
    }
  }
}

TEST_F(BigSmallLayout, BalloonsAreAsTallAsTheBeeAimsAndTheBeeKeepsItsSize) {
  for (const CharacterSet& s : kSets) {
    for (const char* balloon : {s.leftBalloon, s.rightBalloon}) {
      if (std::optional<engine::Size> size = art.size(balloon)) {
        // The height must match exactly because the aim comes from the constant, not from the
        // picture. At full size the bee aims at 275; a balloon 500 high has its middle at 250, 25
        // away from that.
        EXPECT_EQ(size->height, kBalloonHeight) << balloon << " is " << str(*size);
      }
    }
  }
  expectSameSize(art, {"s22bee1.png", "s22bee2.png"}, "big/small bee");
}

TEST_F(BigSmallLayout, ResultWordsSlideInFromOffTheStage) {
  for (const SlidingWord& w : kWords) {
    std::optional<engine::Size> size = art.size(w.frame);
    if (!size) continue;
    // Both ends of the slide are checked: the whole word must be on the stage at rest and none of
    // it at the start.
    EXPECT_TRUE(inside(boxAt(w.to, *size), kStage)) << w.frame << " leaves the stage";
    EXPECT_TRUE(offStage(boxAt(w.from, *size))) << w.frame << " shows before it slides in";
  }
}

TEST_F(BigSmallLayout, BubbleCurtainHidesTheStageWhileTheChildrenChange) {
  std::optional<Picture> curtain = art.get(kCurtain);
  // A fatal check, because the curtain is dereferenced in the next statement.
  ASSERT_TRUE(curtain);
  // After 2 s of 5 the curtain has risen 2100 * 0.4 = 840 from -600, so it is tested at y 240 and
  // twice its size. A change to the rise or to the moment of the swap moves this height.
  std::optional<Point> bare =
      firstBarePoint({{*curtain, {640, kCurtainYAtChange}, kCurtainScale, kCurtainScale}});
  EXPECT_FALSE(bare) << "the curtain at y " << kCurtainYAtChange << " leaves " << str(*bare)
                     << " bare while the children change";
}

}  // namespace
}  // namespace resource_check
