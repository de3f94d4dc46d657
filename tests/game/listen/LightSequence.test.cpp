// The lights of every (layout, level): which boards light in which order, where the highlight and
// the word stand, when each becomes visible and goes dark, and when its sound starts.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

constexpr double kFrame = testing_support::StageHarness::kFrame;
constexpr double kStarts[] = {0, 2.5, 5};

struct Seen {
  double shown = -1, dark = -1, heard = -1;
};

class LightSequence : public ListenTest, public ::testing::WithParamInterface<int> {};

TEST_P(LightSequence, EachLevelLightsItsBoardsInOrderWithTheirWordsAndSounds) {
  const int layout = GetParam();
  open();
  start(layout);
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("layout " + std::to_string(layout) + ", level " + std::to_string(level));
    const std::vector<int>& boards = sequenceOf(layout, level);
    // The ear comes after the level is built (which clears the lights before), the lights 1 s on.
    ASSERT_GE(secondsUntil([this] { return node(ListenGameScene::kTagEar) != nullptr; }), 0);
    EXPECT_EQ(node(51), nullptr);
    EXPECT_NEAR(secondsUntil([this] { return node(51) != nullptr; }), 1.0, 1.5 * kFrame);
    // The lights of the level before are gone; only this level's are there.
    for (int tag = 51 + 2 * static_cast<int>(boards.size()); tag <= 56; ++tag) {
      EXPECT_EQ(node(tag), nullptr) << tag;
    }
    std::vector<int> heardBefore;
    for (size_t k = 0; k < boards.size(); ++k) {
      const int board = boards[k];
      const int highlightTag = 51 + 2 * static_cast<int>(k);
      engine::Node* highlight = node(highlightTag);
      engine::Node* word = node(highlightTag + 1);
      ASSERT_NE(highlight, nullptr);
      ASSERT_NE(word, nullptr);
      EXPECT_EQ(frameOf(highlight), kLightFrame);
      EXPECT_EQ(highlight->getPosition(), boardAt(level, board));
      EXPECT_FLOAT_EQ(highlight->getScaleX(), 0.9f);
      EXPECT_FLOAT_EQ(highlight->getScaleY(), 1.1f);
      EXPECT_EQ(highlight->getZOrder(), 1);
      EXPECT_EQ(frameOf(word), wordOn(layout, level, board).wordPicture);
      EXPECT_EQ(word->getPosition(), wordAt(level, board));
      EXPECT_EQ(word->getZOrder(), 3);
      EXPECT_EQ(word->getOpacity(), k == 0 ? 255 : 0);
      EXPECT_EQ(highlight->getOpacity(), k == 0 ? 255 : 0);
      heardBefore.push_back(timesPlayed(wordOn(layout, level, board).sound));
    }

    std::vector<Seen> words(boards.size()), lights(boards.size());
    for (int frame = 0; frame <= 8 * 60; ++frame) {
      const double t = frame * kFrame;
      for (size_t k = 0; k < boards.size(); ++k) {
        const int tag = 51 + 2 * static_cast<int>(k);
        for (auto [n, seen] : {std::pair{node(tag), &lights[k]}, {node(tag + 1), &words[k]}}) {
          if (!n) continue;
          if (seen->shown < 0 && n->getOpacity() == 255 && (k == 0 || t > 0)) seen->shown = t;
          if (seen->shown >= 0 && seen->dark < 0 && n->getOpacity() == 0) seen->dark = t;
        }
        if (words[k].heard < 0 &&
            timesPlayed(wordOn(layout, level, boards[k]).sound) > heardBefore[k]) {
          words[k].heard = t;
        }
      }
      stage.frame();
    }
    for (size_t k = 0; k < boards.size(); ++k) {
      SCOPED_TRACE("word " + std::to_string(k + 1));
      // The sprites are added by the light call-back and act from the next frame on.
      const double start = kStarts[k] + (k == 0 ? 0 : kFrame);
      EXPECT_NEAR(words[k].shown, start, 1.5 * kFrame);
      EXPECT_NEAR(lights[k].shown, start, 1.5 * kFrame);
      EXPECT_NEAR(words[k].heard, kStarts[k] + kFrame, 1.5 * kFrame);
      EXPECT_NEAR(words[k].dark, kStarts[k] + 2 + kFrame, 1.5 * kFrame);
      EXPECT_NEAR(lights[k].dark, kStarts[k] + 2 + kFrame, 1.5 * kFrame);
      EXPECT_EQ(timesPlayed(wordOn(layout, level, boards[k]).sound), heardBefore[k] + 1);
    }
    waitForHand();
    answerRight(layout, level);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LightSequence, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Layout" + std::to_string(info.param); });

}  // namespace
}  // namespace listen_test
