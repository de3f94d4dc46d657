// Frame animation: frame i shows from i x delay, loops run 1..n again, the last frame stays at the
// end, and the animation keeps its frames alive after the pool drains.
#include <SDL.h>

#include <string>
#include <vector>

#include "ActionTestStage.h"
#include "engine/action/Animation.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::testing {
namespace {

class AnimateTest : public ActionStageTest {
 protected:
  void SetUp() override {
    ActionStageTest::SetUp();
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    Texture* texture = Texture::createWithSurface(pixels, "walk.png");
    for (int i = 0; i <= 3; ++i) {
      frames_.push_back(SpriteFrame::create(
          texture, Rect(0, 0, 8, 8), i == 0 ? "rest.png" : "walk" + std::to_string(i) + ".png"));
      kept_.emplace_back(frames_.back());
    }
    sprite_ = Sprite::createWithSpriteFrame(frames_[0]);
    root_->addChild(sprite_);
  }

  // The displayed frame's name after each of `count` frames.
  std::vector<std::string> shownPerFrame(int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      runFrames(1);
      shown.push_back(sprite_->displayFrame()->getName());
    }
    return shown;
  }

  // `runs` of (name, frames) laid end to end.
  static std::vector<std::string> expand(const std::vector<std::pair<std::string, int>>& runs) {
    std::vector<std::string> out;
    for (const auto& [name, n] : runs) out.insert(out.end(), n, name);
    return out;
  }

  std::vector<SpriteFrame*> frames_;  // rest, walk1, walk2, walk3
  std::vector<RefPtr<SpriteFrame>> kept_;
  Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameOnTimeAndStaysOnTheLast) {
  Animate* animate = Animate::create(Animation::create({frames_[1], frames_[2], frames_[3]}, 0.1f));
  EXPECT_NEAR(animate->duration(), 0.3, 1e-6);
  kept_.clear();  // from the first drain on, only the animation holds the walk frames
  sprite_->runAction(animate);
  EXPECT_EQ(shownPerFrame(24),
            expand({{"walk1.png", 5}, {"walk2.png", 6}, {"walk3.png", 6}, {"walk3.png", 7}}));
  EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsAndRepeatForeverRunTheFramesInOrderAgain) {
  // Frame f (from 1) of an endless walk1, walk2 cycle at 0.1 s a frame.
  std::vector<std::string> endless;
  for (int f = 1; f <= 60; ++f) endless.push_back((f / 6) % 2 == 0 ? "walk1.png" : "walk2.png");

  // Two loops inside one animation: 0.4 s, then it stays on walk2.
  Animate* looped = Animate::create(Animation::create({frames_[1], frames_[2]}, 0.1f, 2));
  EXPECT_NEAR(looped->duration(), 0.4, 1e-6);
  sprite_->runAction(looped);
  std::vector<std::string> expected(endless.begin(), endless.begin() + 23);
  expected.resize(30, "walk2.png");
  EXPECT_EQ(shownPerFrame(30), expected);
  EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);

  // The game's endless form: repeat forever of a one-action sequence.
  frame_ = 0;
  sprite_->runAction(RepeatForever::create(
      Sequence::create({Animate::create(Animation::create({frames_[1], frames_[2]}, 0.1f))})));
  EXPECT_EQ(shownPerFrame(60), endless);
  EXPECT_EQ(sprite_->numberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, MissingFrameKeepsItsTimeSlot) {
  sprite_->runAction(Animate::create(Animation::create({frames_[1], nullptr, frames_[3]}, 0.1f)));
  EXPECT_EQ(shownPerFrame(18), expand({{"walk1.png", 11}, {"walk3.png", 7}}));
}

TEST_F(AnimateTest, OnAPlainNodeItOnlyKeepsTime) {
  Node* node = addNode();
  node->runAction(Animate::create(Animation::create({frames_[1], frames_[2]}, 0.1f)));
  runFrames(11);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  runFrames(1);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine::testing
