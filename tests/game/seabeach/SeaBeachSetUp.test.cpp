// What the screen builds: the sheets, the music, the background, the plates, the back button, the
// 72 waiting sprites, and the first pair coming in without a drop.
#include "Classes/seabeach/TreeAndSandLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/data/Files.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/game/seabeach/SeaBeachStage.h"

namespace seabeach_test {
namespace {

using Sounds = std::vector<std::string>;
using SeaBeachSetUpTest = SeaBeachTest;

// The order of the children matters: index 0 is the background, 1 and 2 the plates, 3 the back
// button, and the catalogue fills the rest, so 4 + 2 * 36 makes 76. SeaBeachTest::open() picks its
// sprites by the same offsets, so a node added ahead of the catalogue shifts both.
TEST_F(SeaBeachSetUpTest, BuildsBackgroundPlatesBackButtonAndTheWaitingCatalogueAllAtZOne) {
  open();
  for (const std::string& sheet : kSheets) {
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
  }
  EXPECT_EQ(stage.audio().musicPath(), kMusic);
  // front() is the first audio call recorded, so this also relies on the music starting before the
  // bubble loop and the arrival sound.
  EXPECT_TRUE(stage.audio().calls().front().loop) << "the music loops";

  const std::vector<engine::Node*>& children = stage.layer()->getChildren();
  ASSERT_EQ(children.size(), 4u + 2 * kThings);
  for (engine::Node* child : children) EXPECT_EQ(child->getZOrder(), 1);
  ASSERT_NE(background(), nullptr);
  EXPECT_EQ(background()->imageName(), kSea1);
  EXPECT_EQ(background()->getPosition(), engine::Vec2(640, 384));
  EXPECT_FLOAT_EQ(background()->getScaleX(), 1.25f);
  EXPECT_FLOAT_EQ(background()->getScaleY(), 1.0f);
  for (int plate : {1, 2}) {
    auto* sprite = dynamic_cast<engine::Sprite*>(children[plate]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->imageName(), "s24plate.png");
    EXPECT_EQ(sprite->getPosition(), plate == 1 ? kLeftPlate : kRightPlate);
  }
  auto* back = dynamic_cast<engine::Menu*>(children[3]);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getPosition(), engine::Vec2(50, 730));

  // Pairs after the first still wait off-screen: objects level with the plates, outlines at
  // their starting places.
  for (int i = 2; i < kThings; ++i) {
    const ThingRow& row = kRows[i];
    SCOPED_TRACE(row.tag);
    EXPECT_EQ(object(i)->imageName(), row.object);
    EXPECT_EQ(object(i)->getTag(), row.tag);
    // An object waits 1024 points outside its plate: 440 - 1024 = -584 on the left, 840 + 1024 =
    // 1864 on the right.
    EXPECT_EQ(object(i)->getPosition(), engine::Vec2(row.startsLeft ? -584 : 1864, 690));
    EXPECT_EQ(outline(i)->imageName(), row.outline);
    // An outline's tag is its object's plus two, so the outline of 60 carries 62, which is also
    // the object tag of kRows[6].
    EXPECT_EQ(outline(i)->getTag(), row.tag + 2);
    EXPECT_EQ(outline(i)->getPosition(), row.outlineFrom);
  }
  // The shared tag finds the outline while it is there.
  EXPECT_EQ(stage.find({62}), outline(indexOf(60)));
}

TEST_F(SeaBeachSetUpTest, TheFirstShellsArriveInHalfASecondWithTheirSoundAndTheFirstBubbleLoop) {
  open();
  EXPECT_EQ(effects(), (Sounds{std::string(kSeaBubble) + " (loop)", kThingIn}));
  stage.advance(0.25);
  // Halfway through the half second the object must still be short of its plate, which rules out a
  // jump straight there.
  EXPECT_NE(object(0)->getPosition(), plateOf(kRows[0]));
  stage.advance(0.25);
  for (int i : {0, 1}) {
    EXPECT_EQ(object(i)->getPosition(), plateOf(kRows[i]));
    EXPECT_EQ(outline(i)->getPosition(), kRows[i].outlineTo);
  }
  // kRows[2] opens the second pair; still at 1864, it shows that only the first pair comes in
  // unasked.
  EXPECT_EQ(object(2)->getPosition(), engine::Vec2(1864, 690));
  EXPECT_EQ(effects().size(), 2u);
}

TEST_F(SeaBeachSetUpTest, TheLoadingScreenRoutesTargetFiveHere) {
  stage.run(LoadingLayer::initWithTargetLayer(kTargetSeaAndBeach));
  stage.advance(0.6);
  // screen() reports a LoadingLayer under its own name, so this passes only once the loading
  // screen has handed over.
  EXPECT_EQ(screen(), "TreeAndSandLayer");
  EXPECT_EQ(stage.audio().musicPath(), kMusic);
}

TEST_F(SeaBeachSetUpTest, ABackgroundImageThatDoesNotLoadLeavesTheOldOneWithOneLogLine) {
  open();
  auto* layer = dynamic_cast<TreeAndSandLayer*>(stage.layer());
  ASSERT_NE(layer, nullptr);
  engine::Texture* sea1 = background()->getTexture();
  ASSERT_NE(sea1, nullptr);
  // With the cached texture dropped and the resource root moved away from the images, kSea2 can
  // come neither from memory nor from disk.
  engine::TextureCache::instance().removeTextureForKey(kSea2);
  engine::Files::instance().setResourceRoot(stage.writablePath() + "empty/");
  // Cleared last, so the exact comparison below sees only what byeShelf() logs.
  stage.logs().clear();

  layer->byeShelf();
  EXPECT_EQ(background()->getTexture(), sea1);
  EXPECT_EQ(background()->imageName(), kSea1);
  EXPECT_EQ(stage.logs().lines(), std::vector<std::string>{std::string("missing image: ") + kSea2});
}

}  // namespace
}  // namespace seabeach_test
