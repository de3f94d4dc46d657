// The tall/short contest's art against its places: clouds a finger can hit, trees that grow up
// from the ground without reaching the clouds, and curtains that hide the stage while it resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

const std::string kImages = "CompeteGame/image/";
const std::string kCloud = kImages + "s22cloud1-ipad.png";
const std::string kCloudPressed = kImages + "s22cloud2-ipad.png";
const std::string kPrompt = kImages + "s22prompt-ipad.png";
const std::string kTimer = kImages + "s22middle-ipad.png";
const std::string kGround = kImages + "s22bg2-ipad.png";
const std::string kCurtain = kImages + "s24cloudclouse-ipad.png";

const Point kClouds[] = {{450, 676}, {834, 676}};
constexpr Point kTimerAt{625, 721};
constexpr double kGroundY = 75;
constexpr double kPromptSmallest = 0.6;
constexpr double kCurtainScale = 2;

// Where a side's tree stands after g growth steps (g counted on to 16 at the full-grown step).
struct TreeStep {
  int picture;  // 1 young, 2 bigger, 0 the round's full-grown picture (3, 4 or 5)
  double y;
};

TreeStep treeAt(int g) {
  if (g <= 11) return {1, 99 + 10.0 * g};
  if (g <= 14) return {2, 227};
  return {0, 77 + 10.0 * std::min(std::max(g, 16), 25)};  // stops rising at step 25
}
constexpr int kLastGrowthStep = 25;
// x of the left and right tree: the young tree, and the pictures that replace it.
constexpr double kYoungX[] = {426, 845};
constexpr double kGrownX[] = {428, 847};

struct SlidingWord {
  const char* picture;
  Point from, to;
};
const SlidingWord kWords[] = {
    {"s22tallleft-ipad.png", {-76, 594}, {76, 594}},
    {"s22shortleft-ipad.png", {-76, 594}, {76, 594}},
    {"s22tallright-ipad.png", {1352, 594}, {1204, 594}},
    {"s22shortright-ipad.png", {1352, 594}, {1204, 594}},
};

class TallShortLayout : public ::testing::Test {
 protected:
  ScreenArt art{"tall/short contest", kTallShortSheets};
};

TEST_F(TallShortLayout, CloudsAreFingerSizedApartAndClearOfTheTimer) {
  std::optional<engine::Size> cloud = art.size(kCloud);
  std::optional<engine::Size> timer = art.size(kTimer);
  ASSERT_TRUE(cloud && timer);
  expectSameSize(art, {kCloud, kCloudPressed}, "tall/short pressed cloud");
  EXPECT_GE(std::min(cloud->width, cloud->height), kMinFinger) << "cloud " << str(*cloud);
  const Box left = boxAt(kClouds[0], *cloud), right = boxAt(kClouds[1], *cloud);
  EXPECT_FALSE(overlap(left, right)) << "the clouds overlap";
  const Box board = boxAt(kTimerAt, *timer);
  for (const Box& c : {left, right}) {
    EXPECT_FALSE(overlap(c, board))
        << "a cloud " << str(c) << " runs under the timer board " << str(board);
  }
}

TEST_F(TallShortLayout, PromptsAreFingerSizedAndApart) {
  std::optional<engine::Size> prompt = art.size(kPrompt);
  ASSERT_TRUE(prompt);
  EXPECT_GE(std::min(prompt->width, prompt->height) * kPromptSmallest, kMinFinger)
      << "prompt " << str(*prompt) << " at its smallest scale " << kPromptSmallest;
  EXPECT_FALSE(overlap(boxAt(kClouds[0], *prompt), boxAt(kClouds[1], *prompt)))
      << "the two prompts overlap at full size";
}

TEST_F(TallShortLayout, TreesGrowUpFromTheGroundWithoutReachingTheClouds) {
  std::optional<Picture> ground = art.get(kGround);
  std::optional<engine::Size> cloud = art.size(kCloud);
  ASSERT_TRUE(ground && cloud);
  const double solidTop = kGroundY - ground->height() / 2 + solidFromBottom(*ground);
  const double cloudBottom = boxAt(kClouds[0], *cloud).y0;
  for (int grown : {3, 4, 5}) {
    double lastTop = -1e9;
    for (int g = 0; g <= kLastGrowthStep; ++g) {
      const TreeStep step = treeAt(g);
      const int picture = step.picture ? step.picture : grown;
      const std::string name = kImages + "s22tree" + std::to_string(picture) + "-ipad.png";
      SCOPED_TRACE("full-grown tree " + std::to_string(grown) + ", step " + std::to_string(g) +
                   ": " + name + " at y " + std::to_string(static_cast<int>(step.y)));
      std::optional<Picture> tree = art.get(name);
      if (!tree) continue;
      const double* xs = picture == 1 ? kYoungX : kGrownX;
      const Box left = boxAt({xs[0], step.y}, tree->rect.size);
      const Box right = boxAt({xs[1], step.y}, tree->rect.size);
      EXPECT_LE(left.y0, solidTop) << "its foot shows above the ground";
      EXPECT_LT(visibleBox(*tree, {xs[0], step.y}).y1, cloudBottom) << "it reaches the clouds";
      const double top = step.y + tree->height() / 2;
      EXPECT_GE(top, lastTop) << "its top is lower than at the step before";
      lastTop = top;
      EXPECT_FALSE(overlap(left, right)) << "the two trees overlap";
    }
  }
}

TEST_F(TallShortLayout, CloudCurtainsHideTheStageAndWaitOutOfSight) {
  std::optional<Picture> curtain = art.get(kCurtain);
  ASSERT_TRUE(curtain);
  const double s = kCurtainScale;
  // Opening after the build the right one is flipped sideways, between rounds upside down.
  std::optional<Point> bare =
      firstBarePoint({{*curtain, {386, 384}, s, s}, {*curtain, {898, 384}, s, s, true, false}});
  EXPECT_FALSE(bare) << "the opening curtain leaves " << str(*bare) << " bare";
  bare = firstBarePoint({{*curtain, {386, 384}, s, s}, {*curtain, {898, 384}, s, s, false, true}});
  EXPECT_FALSE(bare) << "the closed curtain leaves " << str(*bare) << " bare";
  // The right curtain rests at (1536, 384), 638 from its closed place against the left one's 898:
  // a picture wide enough to close the stage always shows a strip there, so only the left one
  // can wait out of sight.
  EXPECT_TRUE(offStage(boxAt({-512, 384}, curtain->rect.size, s, s)))
      << "the left curtain shows when open";
}

TEST_F(TallShortLayout, ResultWordsSlideInFromOffTheStage) {
  for (const SlidingWord& w : kWords) {
    std::optional<engine::Size> size = art.size(kImages + w.picture);
    if (!size) continue;
    EXPECT_TRUE(inside(boxAt(w.to, *size), kStage)) << w.picture << " leaves the stage";
    EXPECT_TRUE(offStage(boxAt(w.from, *size))) << w.picture << " shows before it slides in";
  }
}

}  // namespace
}  // namespace resource_check
