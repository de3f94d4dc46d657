// The fly-in, what each page shows, and the sheets and sounds the screen loads and drops.
#include <string>
#include <vector>

#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/flashcard/FlashcardStage.h"

namespace flashcard_test {
namespace {

using engine::SpriteFrameCache;

// Builds the layer by hand instead of through open(), so that its state can be read before the
// scene runs or any time passes. Nodes are therefore looked up on the layer itself.
TEST_F(FlashcardTest, TheFirstCardIsMadeAtBuildOffTheTable) {
  engine::Scene* scene = engine::Scene::create();
  BigAndSmallFlashcardLayer* layer = BigAndSmallFlashcardLayer::create();
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer);

  engine::Node* first = layer->getChildByTag(31);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPosition(), engine::Vec2(-300, 466));
  EXPECT_FLOAT_EQ(first->getScale(), 0.85f);
  EXPECT_EQ(layer->getChildByTag(32), nullptr);
  // Preloading done by the build does not show up here, since effects() keeps only the play calls.
  EXPECT_EQ(effects(), std::vector<std::string>{kFlySound});
  // Only the next button on page 0, before any page is shown.
  EXPECT_EQ(layer->getChildByTag(kPrevious), nullptr);
  EXPECT_NE(layer->getChildByTag(kNext), nullptr);
  stage.run(scene);
}

TEST_F(FlashcardTest, FiveCardsLandThenPageZeroIsShownAtSevenTenths) {
  open(false);
  stage.advance(0.667);  // 0.683 s on the stage
  EXPECT_EQ(shownPage(), -1);

  struct Landing {
    int tag;
    float x, y, scale;
  };
  // Each card rests 21 left of and 21 above the one before and is 0.05 larger. For tag 35, four
  // steps on from tag 31, that gives x 699 - 84 = 615, y 381 + 84 = 465 and scale 0.85 + 0.20 =
  // 1.05.
  const Landing landings[] = {{31, 699, 381, 0.85f},
                              {32, 678, 402, 0.9f},
                              {33, 657, 423, 0.95f},
                              {34, 636, 444, 1.0f},
                              {35, 615, 465, 1.05f}};
  for (const Landing& landing : landings) {
    SCOPED_TRACE(landing.tag);
    auto* card = dynamic_cast<engine::Sprite*>(node(landing.tag));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->imageName(), "cardbg.png");
    EXPECT_EQ(card->getPosition(), engine::Vec2(landing.x, landing.y));
    EXPECT_FLOAT_EQ(card->getScale(), landing.scale);
    // The draw order equals the tag, so each later card lies on top of the earlier ones.
    EXPECT_EQ(card->getZOrder(), landing.tag);
  }
  // One sound per card and nothing else: a voice in the log here would mean that the page came too
  // early.
  EXPECT_EQ(effects(), std::vector<std::string>(5, kFlySound));

  stage.advance(2 * testing_support::StageHarness::kFrame);  // 0.717 s
  ASSERT_EQ(shownPage(), 0);
  EXPECT_EQ(effects().back(), kVoices[0].english);
  EXPECT_EQ(frameOf(picture(0)), "fcbigImg.png");
  EXPECT_EQ(node(picture(0))->getPosition(), engine::Vec2(615, 535));
  EXPECT_EQ(frameOf(text(0)), "fcbigE.png");
  EXPECT_EQ(node(text(0))->getPosition(), engine::Vec2(615, 268));
  EXPECT_EQ(frameOf(kLanguage), "englishBtn.png");
  EXPECT_EQ(node(kLanguage)->getPosition(), engine::Vec2(1213, 703));
  EXPECT_EQ(node(0)->getZOrder(), -1);
}

TEST_F(FlashcardTest, EveryPageShowsItsOwnPicturesAndTheButtonsThatApply) {
  open();
  for (int page = 0; page < 12; ++page) {
    SCOPED_TRACE(page);
    // shownPage() reports the lowest page that has a node, so anything left over from an earlier
    // page fails here as well.
    ASSERT_EQ(shownPage(), page);
    EXPECT_EQ(node(text(page))->getZOrder(), 100);
    EXPECT_EQ(node(picture(page))->getZOrder(), 100);
    // Every frame the deck names is in a sheet that is loaded by the time its page shows.
    EXPECT_FALSE(frameOf(text(page)).empty());
    // frameOf() gives an empty string for a missing node too, so this covers both the node and its
    // frame.
    EXPECT_FALSE(frameOf(picture(page)).empty());
    if (page > 0) {
      EXPECT_EQ(node(text(page - 1)), nullptr);
      EXPECT_EQ(node(picture(page - 1)), nullptr);
    }

    // These two stop the test on a mismatch, which keeps the lookups in the branches below from
    // dereferencing null.
    ASSERT_EQ(node(kPrevious) != nullptr, page != 0);
    ASSERT_EQ(node(kNext) != nullptr, page != 11);
    if (page != 0) {
      EXPECT_EQ(frameOf(kPrevious), "flashPreBtn.png");
      EXPECT_EQ(node(kPrevious)->getPosition(), engine::Vec2(60, 73));
      EXPECT_EQ(node(kPrevious)->getZOrder(), 100);
    }
    if (page != 11) {
      EXPECT_EQ(frameOf(kNext), "flashNexBtn.png");
      EXPECT_EQ(node(kNext)->getPosition(), engine::Vec2(1213, 73));
      EXPECT_EQ(node(kNext)->getZOrder(), 100);
      tapNode(kNext);
      settle();
    }
  }
}

TEST_F(FlashcardTest, SentencePicturesAlternateTheirTwoFrames) {
  open();
  tapNode(kNext);
  settle();
  // Not followed by settle(), so the samples start with the animation: one frame in shows the
  // first picture, and each further 0.2 s swaps it.
  tapNode(kNext);  // page 2, "I'm big"
  stage.frame();
  EXPECT_EQ(frameOf(picture(2)), "fcimbig1.png");
  stage.advance(0.2);
  EXPECT_EQ(frameOf(picture(2)), "fcimbig2.png");
  stage.advance(0.2);
  EXPECT_EQ(frameOf(picture(2)), "fcimbig1.png");
}

TEST_F(FlashcardTest, TheSecondSheetLoadsOnceWhenLeavingPageFourForward) {
  open();
  // Four taps lead from page 0 to page 4, the last page reached without the second sheet.
  for (int page = 0; page < 4; ++page) {
    tapNode(kNext);
    settle();
  }
  ASSERT_EQ(shownPage(), 4);
  EXPECT_FALSE(SpriteFrameCache::instance().isSheetLoaded(kSheetTwo));

  tapNode(kNext);
  settle();
  ASSERT_EQ(shownPage(), 5);
  EXPECT_TRUE(SpriteFrameCache::instance().isSheetLoaded(kSheetTwo));
  EXPECT_EQ(frameOf(picture(5)), "fcshortImg.png");

  // Dropped behind the screen's back: a second load would bring it back.
  SpriteFrameCache::instance().removeSpriteFramesFromFile(kSheetTwo);
  // Going back to page 4 and forward again repeats the very step that loaded the sheet. It staying
  // unloaded shows that the load happens once per screen, not once per crossing.
  tapNode(kPrevious);
  settle();
  ASSERT_EQ(shownPage(), 4);
  tapNode(kNext);
  settle();
  ASSERT_EQ(shownPage(), 5);
  EXPECT_FALSE(SpriteFrameCache::instance().isSheetLoaded(kSheetTwo));
}

TEST_F(FlashcardTest, SoundsArePreloadedOnBuildAndUnloadedOnExitInOrder) {
  // Interface sounds, then each word and its sentence, English before Chinese.
  std::vector<std::string> expected = {kFlySound, kLanguageSound, kSwipeSound};
  // These are the word pages; the matching sentence is two pages further on. The page order is
  // thus 0, 2, 1, 3, 4, 6, 5, 7, 8, 10, 9, 11, with two languages each: 3 + 6 * 2 * 2 = 27 paths.
  for (int word : {0, 1, 4, 5, 8, 9}) {
    for (int page : {word, word + 2}) {
      expected.push_back(kVoices[page].english);
      expected.push_back(kVoices[page].chinese);
    }
  }
  ASSERT_EQ(expected.size(), 27u);

  open();
  std::vector<std::string> preloaded;
  for (const auto& call : stage.audio().calls()) {
    if (call.op == "preloadEffect") preloaded.push_back(call.path);
  }
  EXPECT_EQ(preloaded, expected);

  // Empties the log so that only calls made while leaving are collected; the frame after the key
  // press lets the scene change take place.
  clearAudio();
  stage.backKey();
  stage.frame();
  std::vector<std::string> unloaded;
  for (const auto& call : stage.audio().calls()) {
    if (call.op == "unloadEffect") unloaded.push_back(call.path);
  }
  // Unloading runs in the same order as preloading, not in reverse.
  EXPECT_EQ(unloaded, expected);
}

}  // namespace
}  // namespace flashcard_test
