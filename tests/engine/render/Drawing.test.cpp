// Sprites, sheets, labels and colour layers as the child would see them: screenshots of the
// offscreen renderer, read back pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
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

// A picture whose every texel's colour says which it is: red the column's low byte, blue the
// row's, green their high nibbles.
engine::Sprite* spriteOfCodedTexels(int textureW, int textureH, const SDL_Rect& frame,
                                    const char* name) {
  SDL_Surface* pixels =
      SDL_CreateRGBSurfaceWithFormat(0, textureW, textureH, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < textureH; ++y) {
    auto* row = static_cast<Uint32*>(pixels->pixels) + y * (pixels->pitch / 4);
    for (int x = 0; x < textureW; ++x) {
      row[x] =
          SDL_MapRGBA(pixels->format, x & 255, ((x >> 8) & 15) | ((y >> 8) << 4), y & 255, 255);
    }
  }
  return engine::Sprite::createWithSpriteFrame(
      engine::SpriteFrame::create(engine::Texture::createWithSurface(pixels, name),
                                  engine::Rect(frame.x, frame.y, frame.w, frame.h)));
}

struct Texel {
  int column, row;
};

Texel codedTexel(const Pixel& p) {
  return {p.r | ((p.g & 15) << 8), p.b | ((p.g >> 4) << 8)};
}

// The texel of `frame` under a point of the sprite's own space (x from its left, y from its
// bottom), as its flips choose it.
Texel texelAt(engine::Vec2 local, const SDL_Rect& frame, bool flipX, bool flipY) {
  const int fromLeft = static_cast<int>(local.x), fromBottom = static_cast<int>(local.y);
  return {frame.x + (flipX ? frame.w - 1 - fromLeft : fromLeft),
          frame.y + (flipY ? fromBottom : frame.h - 1 - fromBottom)};
}

// A picture within the renderer's 4096 pixels drawn larger than that: SDL 2.26's software triangle
// filler read outside such a texture (the process faulted); it shows the texel under every pixel,
// as any copy does.
TEST_F(DrawingTest, APictureDrawnPast4096PixelsShowsTheTexelUnderEveryPixel) {
  struct Case {
    const char* label;
    int textureW, textureH;
    SDL_Rect frame;  // the part of the texture the sprite shows
    float rotation;
    bool flipX, flipY;
  };
  const Case kCases[] = {
      {"wide", 4000, 300, {0, 0, 4000, 300}, 0, false, false},
      {"tall", 300, 4000, {0, 0, 300, 4000}, 0, false, false},
      {"wide, flipped", 4000, 300, {0, 0, 4000, 300}, 0, true, false},
      {"tall, flipped upside down", 300, 4000, {0, 0, 300, 4000}, 0, false, true},
      {"wide, upside down", 4000, 300, {0, 0, 4000, 300}, 180, false, false},
      {"wide, turned", 4000, 300, {0, 0, 4000, 300}, 10, false, false},
      {"a sheet's frame, turned", 4090, 420, {70, 90, 4000, 300}, 20, false, false},
      {"a sheet's frame, both flips, turned", 4090, 420, {70, 90, 4000, 300}, -20, true, true},
  };
  engine::Renderer* renderer = engine::Director::instance().renderer();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const SDL_Rect& f = c.frame;
    engine::Sprite* sprite = spriteOfCodedTexels(c.textureW, c.textureH, f, c.label);
    // Off the output's centre, so the part that shows is not the same part mirrored.
    sprite->setPosition(900, 500);
    sprite->setScale(1.25f);  // as the full-screen backdrops are drawn, and more
    sprite->setRotation(c.rotation);
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    scene->addChild(sprite);
    renderer->resetCounters();
    const Screenshot screen(shot());
    ASSERT_TRUE(screen.ok());
    EXPECT_EQ(renderer->counters().geometry, 0u);

    const engine::Affine toTexels = sprite->nodeToWorldTransform().inverse();
    int checked = 0, wrong = 0;
    for (int y = 5; y < 768; y += 37) {
      for (int x = 5; x < 1280; x += 41) {
        const engine::Vec2 local = toTexels.apply(engine::Vec2(x + 0.5f, y + 0.5f));
        // Away from the frame's edges, where a pixel may show the texel beside.
        if (local.x < 1 || local.y < 1 || local.x > f.w - 1 || local.y > f.h - 1) continue;
        const Texel want = texelAt(local, f, c.flipX, c.flipY);
        const Texel shown = codedTexel(screen.at(x, y));
        ++checked;
        // Nearest sampling, and SDL's turning (scaled first, then turned), round by up to two
        // texels at this scale; a part cut or placed wrongly is off by far more.
        if (std::abs(shown.column - want.column) > 2 || std::abs(shown.row - want.row) > 2) {
          if (++wrong <= 3) {
            ADD_FAILURE() << "at (" << x << ", " << y << ") texel " << shown.column << ", "
                          << shown.row << " shows, not " << want.column << ", " << want.row;
          }
        }
      }
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0);
    sprite->removeFromParent(true);
  }
}

// Texels larger than the output: what cannot show is cut away the same way, and where every texel
// may show (nothing to cut) the quad goes whole as triangles, as before, without a fault (SDL's
// triangle filler places texels this large only roughly, so their pixels are not checked).
TEST_F(DrawingTest, APictureOfFewTexelsStretchedPastTheOutputShowsEachWhereItLies) {
  struct Case {
    const char* label;
    int width, height;
    float scale, rotation;
    bool flipX;
    unsigned geometry;  // calls drawn as triangles
  };
  const Case kCases[] = {
      {"cut to some of its texels", 3, 2, 2000, 0, false, 0},
      {"cut, flipped and turned", 3, 2, 2000, 30, true, 0},
      {"every texel may show", 2, 2, 2500, 0, false, 1},
  };
  engine::Renderer* renderer = engine::Director::instance().renderer();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const SDL_Rect f{0, 0, c.width, c.height};
    engine::Sprite* sprite = spriteOfCodedTexels(c.width, c.height, f, c.label);
    sprite->setPosition(900, 500);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    sprite->setFlipX(c.flipX);
    scene->addChild(sprite);
    renderer->resetCounters();
    const Screenshot screen(shot());
    ASSERT_TRUE(screen.ok());
    EXPECT_EQ(renderer->counters().geometry, c.geometry);
    if (c.geometry > 0) {
      sprite->removeFromParent(true);
      continue;
    }

    const engine::Affine toTexels = sprite->nodeToWorldTransform().inverse();
    int checked = 0, wrong = 0;
    for (int y = 5; y < 768; y += 37) {
      for (int x = 5; x < 1280; x += 41) {
        const engine::Vec2 local = toTexels.apply(engine::Vec2(x + 0.5f, y + 0.5f));
        // Not near where two texels meet: turning a texel 2,000 pixels wide rounds its edges by
        // up to a fortieth of it (as any turned copy does); a part cut wrongly is a texel off.
        const float nearX = std::fabs(local.x - std::round(local.x));
        const float nearY = std::fabs(local.y - std::round(local.y));
        if (nearX < 0.05f || nearY < 0.05f) continue;
        const Texel want = texelAt(local, f, c.flipX, false);
        const Texel shown = codedTexel(screen.at(x, y));
        ++checked;
        if (shown.column != want.column || shown.row != want.row) {
          if (++wrong <= 3) {
            ADD_FAILURE() << "at (" << x << ", " << y << ") texel " << shown.column << ", "
                          << shown.row << " shows, not " << want.column << ", " << want.row;
          }
        }
      }
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(wrong, 0);
    sprite->removeFromParent(true);
  }
}

}  // namespace
