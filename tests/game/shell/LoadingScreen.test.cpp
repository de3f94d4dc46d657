// The loading screen: its three nodes, its 0.6 s of running time, and where it leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/support/StageHarness.h"

namespace {

// Puts a loading screen on a test stage, moves time on by seconds or by single frames, and reads
// back the child nodes, the running scene and the recorded audio calls. Tests begin with show()
// and keep the pointer it returns. While the stage's scene equals that pointer the loading screen
// is still up; once another scene has taken over, the pointer is only compared, not dereferenced.
class LoadingScreenTest : public ::testing::Test {
 protected:
  LoadingLayer* show(TargetScenes target) {
    LoadingLayer* loading = LoadingLayer::initWithTargetLayer(target);
    EXPECT_NE(loading, nullptr);
    stage.run(loading);
    return loading;
  }
  // Gives an empty string when the stage has no layer, so the type comparison fails with a message
  // instead of dereferencing null.
  const char* runningLayerType() const { return stage.layer() ? stage.layer()->typeName() : ""; }
  testing_support::StageHarness stage;
};

TEST_F(LoadingScreenTest, ShowsTheBackdropThePictureAndTheYellowText) {
  LoadingLayer* loading = show(kTargetMainMenu);
  EXPECT_EQ(loading->targetScene, kTargetMainMenu);
  ASSERT_EQ(loading->getChildrenCount(), 3u);

  auto* backdrop = dynamic_cast<engine::Sprite*>(loading->getChildren()[0]);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->imageName(), "UnitMenu/image/blackBg.png");
  EXPECT_EQ(backdrop->getPosition(), engine::Vec2(640, 384));
  EXPECT_FLOAT_EQ(backdrop->getScaleX(), 1.25f);
  EXPECT_FLOAT_EQ(backdrop->getScaleY(), 1.0f);

  auto* picture = dynamic_cast<engine::Sprite*>(loading->getChildren()[1]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->imageName(), "Loading/image/loading.png");
  EXPECT_EQ(picture->getPosition(), engine::Vec2(640, 384));
  EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);

  auto* label = dynamic_cast<engine::Label*>(loading->getChildren()[2]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "loading...");
  EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
  EXPECT_FLOAT_EQ(label->getFontSize(), 20);
  EXPECT_EQ(label->getColor(), engine::Color3B(255, 204, 0));
  EXPECT_EQ(label->getPosition(), engine::Vec2(770, 410));

  for (engine::Node* child : loading->getChildren()) {
    EXPECT_EQ(child->getZOrder(), 0);
    EXPECT_EQ(child->getTag(), engine::Node::kNoTag);
  }
}

TEST_F(LoadingScreenTest, AfterSixTenthsANewMainMenuTakesOver) {
  LoadingLayer* loading = show(kTargetMainMenu);
  // 0.55 s is just short of the 0.6 s running time and the next 0.1 s makes 0.65 s, so the change
  // is pinned between the two.
  stage.advance(0.55);
  EXPECT_EQ(stage.scene(), loading);
  stage.advance(0.1);
  EXPECT_STREQ(runningLayerType(), "VXMainScene");
  EXPECT_EQ(stage.audio().musicPath(), "CompeteGame/audio/s22bgballoon.mp3");
}

// Counts the recorded calls named op over the whole log, so a caller that wants one frame's share
// has to subtract an earlier count.
size_t countOf(const engine::RecordingAudioBackend& audio, const std::string& op) {
  size_t n = 0;
  for (const auto& call : audio.calls()) n += call.op == op ? 1 : 0;
  return n;
}

// The target's sounds are decoded while the loading screen shows, one a frame, not all in the
// frame of its build; and they stay loaded for the target when the loading screen goes.
TEST_F(LoadingScreenTest, PreloadsTheTargetsSoundsOneAFrameSoItsBuildDecodesNone) {
  const std::vector<std::string>& sounds = targetSceneSounds(kTargetFlashcards);
  // With a single sound the one-a-frame limit below could not be broken, so the test insists on at
  // least two.
  ASSERT_GT(sounds.size(), 1u);
  LoadingLayer* loading = show(kTargetFlashcards);
  // Sounds preloaded while show() ran go into this starting count: they escape the one-a-frame
  // limit but still belong to the total checked after the loop.
  size_t before = countOf(stage.audio(), "preloadEffect");
  while (stage.scene() == loading) {
    stage.frame();
    const size_t now = countOf(stage.audio(), "preloadEffect");
    // The scene is read again because the frame just run may have replaced it. That last frame
    // includes the target's build and may add no preload at all; the frames before it may add one.
    if (stage.scene() != loading) {
      EXPECT_EQ(now, before) << "the build decoded sounds";
    } else {
      EXPECT_LE(now - before, 1u) << "more than one sound in a frame";
    }
    before = now;
  }
  EXPECT_STREQ(runningLayerType(), "BigAndSmallFlashcardLayer");
  // The count from the last frame must equal the whole list, so a sound left out or loaded twice
  // fails here.
  EXPECT_EQ(before, sounds.size());
  stage.advance(0.5);
  EXPECT_EQ(countOf(stage.audio(), "unloadEffect"), 0u) << "the flashcards' sounds were let go";
}

TEST_F(LoadingScreenTest, ATargetOutsideTheTableLeavesTheLoadingScreenStanding) {
  // Values on both sides of the table are tried, and 2 s is over three times the normal running
  // time, so a late change would show too.
  for (int target : {0, 6, 7}) {
    SCOPED_TRACE(target);
    LoadingLayer* loading = show(static_cast<TargetScenes>(target));
    stage.advance(2.0);
    EXPECT_EQ(stage.scene(), loading);
  }
}

}  // namespace
