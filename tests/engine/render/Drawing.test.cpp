// Sprites, sheets, labels and colour layers as the child would see them: screenshots of the
// offscreen renderer, read back pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace {

// Writes a w x h PNG filled with one colour, its left half in a second colour.
void writePng(const std::string& path, int w, int h, SDL_Color left, SDL_Color right) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

struct Pixel {
  int r, g, b;
};

class Screenshot {
 public:
  explicit Screenshot(const std::string& path) : surface_(IMG_Load(path.c_str())) {}
  ~Screenshot() { SDL_FreeSurface(surface_); }
  bool ok() const { return surface_ != nullptr; }
  // Design coordinates (y up) on a 1280 x 768 output.
  Pixel at(int x, int designY) const {
    int y = surface_->h - 1 - designY;
    Uint8 r, g, b;
    Uint32 value = 0;
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch +
                     x * surface_->format->BytesPerPixel;
    std::memcpy(&value, p, surface_->format->BytesPerPixel);
    SDL_GetRGB(value, surface_->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  SDL_Surface* surface_;
};

class DrawingTest : public ::testing::Test {
 protected:
  testing_support::StageHarness stage;
  engine::Scene* scene = engine::Scene::create();
  std::string dir = stage.writablePath();

  void SetUp() override { stage.run(scene); }
  std::string shot() {
    std::string path = dir + "shot.png";
    EXPECT_TRUE(stage.screenshot(path));
    return path;
  }
};

TEST_F(DrawingTest, SpriteFromFileLandsWhereItsAnchorSaysAndFlipsMirrorIt) {
  writePng(dir + "half.png", 100, 50, {255, 0, 0, 255}, {0, 0, 255, 255});
  engine::Sprite* s = engine::Sprite::create(dir + "half.png");
  s->setPosition(300, 200);  // centre anchor: covers x 250..350, y 175..225
  scene->addChild(s);
  {
    Screenshot img(shot());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.at(260, 200).r, 255);
    EXPECT_EQ(img.at(340, 200).b, 255);
    EXPECT_EQ(img.at(240, 200).r, 0) << "outside the sprite";
  }
  s->setFlipX(true);
  {
    Screenshot img(shot());
    EXPECT_EQ(img.at(260, 200).b, 255);
    EXPECT_EQ(img.at(340, 200).r, 255);
  }
  s->setRotation(180);  // rotation undoes the flip
  {
    Screenshot img(shot());
    EXPECT_EQ(img.at(260, 200).r, 255);
  }
}

TEST_F(DrawingTest, ZOrderThenOrderOfAdditionDecidesWhatIsOnTop) {
  writePng(dir + "red.png", 40, 40, {255, 0, 0, 255}, {255, 0, 0, 255});
  writePng(dir + "green.png", 40, 40, {0, 255, 0, 255}, {0, 255, 0, 255});
  engine::Sprite* top = engine::Sprite::create(dir + "red.png");
  engine::Sprite* below = engine::Sprite::create(dir + "green.png");
  engine::Sprite* sameZLater = engine::Sprite::create(dir + "green.png");
  for (auto* s : {top, below, sameZLater}) s->setPosition(100, 100);
  scene->addChild(top, 5);
  scene->addChild(below, 1);
  EXPECT_EQ(Screenshot(shot()).at(100, 100).r, 255);
  scene->addChild(sameZLater, 5);
  EXPECT_EQ(Screenshot(shot()).at(100, 100).g, 255);
}

TEST_F(DrawingTest, SheetFramesAndMissingAssetsLogOneLineAndStayEmpty) {
  writePng(dir + "sheet.png", 64, 32, {255, 0, 0, 255}, {0, 255, 0, 255});
  std::ofstream(dir + "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>texture</key><string>sheet.png</string>
<key>frames</key><dict>
  <key>left.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
  <key>right.png</key><dict><key>x</key><string>32</string><key>y</key><integer>0</integer><key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
</dict></dict></plist>)";
  auto& frames = engine::SpriteFrameCache::instance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile(dir + "sheet.plist"));
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("right.png");
  EXPECT_EQ(s->getContentSize(), engine::Size(32, 32));
  s->setPosition(500, 500);
  scene->addChild(s);
  EXPECT_EQ(Screenshot(shot()).at(500, 500).g, 255);
  s->setDisplayFrameName("left.png");
  EXPECT_EQ(Screenshot(shot()).at(500, 500).r, 255);
  EXPECT_EQ(s->imageName(), "left.png");

  // A second load (the next screen's) keeps the frames through the first screen's removal.
  ASSERT_TRUE(frames.addSpriteFramesWithFile(dir + "sheet.plist"));
  frames.removeSpriteFramesFromFile(dir + "sheet.plist");
  EXPECT_TRUE(frames.hasSpriteFrame("left.png"));
  frames.removeSpriteFramesFromFile(dir + "sheet.plist");
  EXPECT_FALSE(frames.hasSpriteFrame("left.png"));
  stage.logs().clear();
  engine::Sprite* missingFrame = engine::Sprite::createWithSpriteFrameName("left.png");
  engine::Sprite* missingFile = engine::Sprite::create("nowhere/none.png");
  ASSERT_NE(missingFrame, nullptr);
  ASSERT_NE(missingFile, nullptr);
  EXPECT_EQ(missingFile->getContentSize(), engine::Size(0, 0));
  EXPECT_FALSE(frames.addSpriteFramesWithFile("nowhere/none.plist"));
  auto lines = stage.logs().lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("left.png"), std::string::npos);
  EXPECT_NE(lines[1].find("nowhere/none.png"), std::string::npos);
  EXPECT_NE(lines[2].find("nowhere/none.plist"), std::string::npos);
}

TEST_F(DrawingTest, TextureCacheDropsOnlyTexturesNoNodeUses) {
  writePng(dir + "a.png", 8, 8, {1, 2, 3, 255}, {1, 2, 3, 255});
  writePng(dir + "b.png", 8, 8, {1, 2, 3, 255}, {1, 2, 3, 255});
  auto& cache = engine::TextureCache::instance();
  scene->addChild(engine::Sprite::create(dir + "a.png"));
  cache.addImage(dir + "b.png");
  stage.frame();
  cache.removeUnusedTextures();
  EXPECT_NE(cache.textureForKey(dir + "a.png"), nullptr);
  EXPECT_EQ(cache.textureForKey(dir + "b.png"), nullptr);
}

TEST_F(DrawingTest, ColourLayerAndLabelDraw) {
  engine::ColorLayer* cover = engine::ColorLayer::create(engine::Color4B(0, 0, 255, 255), 200, 100);
  cover->setPosition(600, 300);
  scene->addChild(cover);
  engine::Label* label = engine::Label::create("loading...", "Helvetica-Bold", 40);
  label->setColor(engine::Color3B(255, 204, 0));
  label->setPosition(700, 350);
  scene->addChild(label, 1);
  EXPECT_GT(label->getContentSize().width, 100);
  Screenshot img(shot());
  EXPECT_EQ(img.at(610, 310).b, 255);
  bool yellowFound = false;
  for (int x = 640; x < 760 && !yellowFound; ++x) {
    Pixel p = img.at(x, 350);
    yellowFound = p.r > 200 && p.g > 150 && p.b < 100;
  }
  EXPECT_TRUE(yellowFound) << "label text is drawn in its colour";
  cover->setOpacity(0);
  EXPECT_EQ(Screenshot(shot()).at(610, 310).b, 0);
}

TEST_F(DrawingTest, SkewedChildGoesThroughGeometryAndRotationsThroughCopies) {
  writePng(dir + "w.png", 20, 20, {255, 255, 255, 255}, {255, 255, 255, 255});
  engine::Node* stretched = engine::Node::create();
  stretched->setScaleX(1.25f);  // like the full-screen backdrops
  stretched->setPosition(640, 384);
  scene->addChild(stretched);
  engine::Sprite* child = engine::Sprite::create(dir + "w.png");
  child->setRotation(30);  // a rotation inside a non-uniform scale: a skew
  stretched->addChild(child);
  engine::Sprite* plain = engine::Sprite::create(dir + "w.png");
  plain->setRotation(45);
  plain->setScale(2);
  scene->addChild(plain);
  engine::Renderer* r = engine::Director::instance().renderer();
  r->resetCounters();
  shot();
  EXPECT_EQ(r->counters().geometry, 1u);
  EXPECT_EQ(r->counters().copies, 1u);
}

}  // namespace
