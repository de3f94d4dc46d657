// The renderer's shortcuts leave every pixel as plain drawing would: opaque copies without
// blending, calls under a later opaque copy (or off the output) not drawn at all. Scenes of
// scattered sprites, drawn both ways and compared byte for byte. And sizes come out whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// Both sides divide by 4 without a remainder, so one output pixel is 4 design units and the
// stage's centre, x 640, falls at output x 160.
constexpr int kW = 320, kH = 192;  // a quarter of the stage, drawn at design size 1280 x 768

// A texture whose pixels come from `pixel(x, y)` as (r, g, b, a), kept in `format` (PNG files
// decode to RGBA bytes, JPEG files to RGB bytes).
engine::Texture* makeTexture(int w, int h, std::function<SDL_Color(int, int)> pixel,
                             Uint32 format = SDL_PIXELFORMAT_RGBA32) {
  // The picture is first written as ARGB8888, where each pixel is one Uint32 that row[x] can
  // store. RGB24 has three bytes a pixel and could not be filled this way, so the conversion to
  // `format` comes last.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes, so the step to row y is made on a Uint8 pointer before the cast to
    // Uint32.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const SDL_Color c = pixel(x, y);
      row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  }
  // The conversion allocates a second surface, so the first is freed here. `kept` is handed to the
  // texture and not freed in this function.
  SDL_Surface* kept = SDL_ConvertSurfaceFormat(s, format, 0);
  SDL_FreeSurface(s);
  return engine::Texture::createWithSurface(kept, "made");
}

struct Images {
  // The factors keep the largest values within a byte (39 * 6 = 234, 29 * 8 = 232), so the colours
  // rise evenly without wrapping. The format has an alpha channel, yet every texel is 255: only
  // the pixels tell that this picture is opaque.
  engine::RefPtr<engine::Texture> opaque{makeTexture(40, 30, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 8), 90, 255};
  })};
  engine::RefPtr<engine::Texture> opaqueArgb{makeTexture(
      24, 24,
      [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 9), 70, static_cast<Uint8>(y * 9), 255};
      },
      SDL_PIXELFORMAT_ARGB8888)};
  engine::RefPtr<engine::Texture> soft{makeTexture(32, 32, [](int x, int y) {
    // Alpha falls by 15 for each step away from the centre: 255 at (16, 16), 15 at distance 16 and
    // 0 beyond. One sprite thus has opaque, translucent and clear texels.
    const int d = std::abs(x - 16) + std::abs(y - 16);
    return SDL_Color{200, static_cast<Uint8>(x * 7), 40,
                     static_cast<Uint8>(d > 16 ? 0 : 255 - d * 15)};
  })};
  // Left half opaque, right half translucent: a sheet with one frame of each kind.
  engine::RefPtr<engine::Texture> sheet{makeTexture(64, 32, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(x * 4), 30, static_cast<Uint8>(y * 7),
                     static_cast<Uint8>(x < 32 ? 255 : 120)};
  })};
  engine::RefPtr<engine::Texture> backdrop{makeTexture(
      256, 192,
      [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x), static_cast<Uint8>(y), static_cast<Uint8>(x ^ y),
                         255};
      },
      SDL_PIXELFORMAT_RGB24)};
};

// A scene of `count` sprites placed by a seeded generator: fractional places, scales, some
// rotated, flipped, faded, tinted or additive, with sheet frames among them.
void scatter(engine::Node* parent, const Images& images, unsigned seed, int count) {
  // The scene depends on the order in which numbers are drawn from the generator. Adding, dropping
  // or moving one uniform() or chance() call changes everything placed after it, and so the counts
  // the tests read. The same seed and count give the same scene again within a build, which the
  // backdrop test relies on.
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  auto chance = [&](float p) { return uniform(0, 1) < p; };
  for (int i = 0; i < count; ++i) {
    engine::Sprite* s = nullptr;
    // Truncation turns the range into kinds 0 to 4. Kind 2 takes the sheet's opaque left half and
    // kind 3 its translucent right half, both from the one texture.
    const int kind = static_cast<int>(uniform(0, 5));
    if (kind == 0) s = engine::Sprite::createWithTexture(images.opaque.get());
    if (kind == 1) s = engine::Sprite::createWithTexture(images.soft.get());
    if (kind == 4) s = engine::Sprite::createWithTexture(images.opaqueArgb.get());
    if (kind == 2 || kind == 3) {
      const float left = kind == 2 ? 0 : 32;
      s = engine::Sprite::createWithSpriteFrame(
          engine::SpriteFrame::create(images.sheet.get(), engine::Rect(left, 0, 32, 32), "frame"));
    }
    // The range reaches 40 units past the stage on every side, so some sprites are cut by an edge
    // and some can miss the output altogether.
    s->setPosition(uniform(-40, 1320), uniform(-40, 808));
    s->setScaleX(uniform(0.5f, 3.0f));
    s->setScaleY(chance(0.5f) ? s->getScaleX() : uniform(0.5f, 3.0f));
    if (chance(0.3f)) s->setRotation(uniform(0, 360));
    // Replaces the angle set above, if there was one. The inner cast cuts the number to 1, 2 or 3,
    // so this gives exact turns of 90, 180 or 270 degrees, which a random angle would hardly hit.
    if (chance(0.2f)) s->setRotation(90.0f * static_cast<float>(static_cast<int>(uniform(1, 4))));
    s->setFlipX(chance(0.2f));
    s->setFlipY(chance(0.1f));
    // Stays above 0 and below 255, so a sprite picked here is neither invisible nor at full
    // opacity.
    if (chance(0.15f)) s->setOpacity(static_cast<uint8_t>(uniform(1, 254)));
    if (chance(0.15f)) s->setColor(engine::Color3B(255, 120, 60));
    s->setAdditiveBlending(chance(0.05f));
    parent->addChild(s, static_cast<int>(uniform(0, 5)));
  }
}

// Fills the whole output: 256 * 5 / 4 = 320 columns and 192 * 4 / 4 = 192 rows. The sprite is
// returned so that a test can alter it, as the faded backdrop does.
engine::Sprite* fullBackdrop(const Images& images, int z, engine::Node* parent) {
  engine::Sprite* b = engine::Sprite::createWithTexture(images.backdrop.get());
  b->setPosition(640, 384);
  b->setScaleX(5.0f);  // 256 x 192 texture stretched over the 1280 x 768 design stage
  b->setScaleY(4.0f);
  parent->addChild(b, z);
  return b;
}

struct Frame {
  std::vector<Uint32> pixels;
  engine::DrawCounters counters;
};

class DrawShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = engine::Renderer::createOffscreen(kW, kH);
    // A fatal failure here makes gtest skip the test body, so the tests use the renderer without
    // checking it again.
    ASSERT_NE(renderer, nullptr);
    scene = engine::RefPtr<engine::Scene>(engine::Scene::create());
  }
  // No director runs frames here: the pool's references go at the end, as after a frame.
  void TearDown() override { engine::AutoreleasePool::instance().drain(); }
  // Draws the current scene once. The shortcuts are set and the counters cleared before the frame
  // begins, so the counts belong to this frame alone. They are copied into the result and outlast
  // the next reset.
  Frame draw(engine::DrawShortcuts shortcuts) {
    renderer->setShortcuts(shortcuts);
    renderer->resetCounters();
    renderer->beginFrame();
    scene->visit(*renderer, engine::Affine(), 255);
    renderer->endFrame();
    Frame f{std::vector<Uint32>(static_cast<size_t>(kW) * kH), renderer->counters()};
    // The rows are packed without padding, 4 bytes a pixel, to fit the vector of kW * kH values.
    // The fixed format lets two frames be compared value by value.
    SDL_RenderReadPixels(renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                         f.pixels.data(), kW * 4);
    return f;
  }
  // Draws with every combination of shortcuts; each must match plain drawing by SDL exactly.
  Frame expectSamePixelsEveryWay(const char* what) {
    const Frame plain = draw({false, false, false, false});
    Frame all;
    // Each bit of the mask is one switch, in the order of the initialiser: mask 5 is 1 + 4 and
    // turns on the first and third. Mask 0 is the plain frame above, so 15 combinations remain.
    for (int mask = 1; mask < 16; ++mask) {
      const engine::DrawShortcuts s{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0,
                                    (mask & 8) != 0};
      Frame f = draw(s);
      size_t differing = 0;
      for (size_t i = 0; i < f.pixels.size(); ++i) differing += f.pixels[i] != plain.pixels[i];
      // EXPECT lets the remaining combinations run after a mismatch, so the failures show which
      // switches they share. ASSERT would not compile here, as this function returns a value.
      EXPECT_EQ(differing, 0u) << what << " (unblend " << s.unblendOpaque << ", skip hidden "
                               << s.skipHidden << ", own stretched copies " << s.ownScaledCopies
                               << ", own turned copies " << s.ownRotatedCopies << ")";
      // With mask 15 every shortcut is on. Callers read that frame's counters to see that the
      // shortcuts took part.
      if (mask == 15) all = std::move(f);
    }
    return all;
  }

  // Members are destroyed in reverse order, so the images and the scene let go of their references
  // before the renderer goes. The images are built with the fixture, before SetUp has made a
  // renderer.
  std::unique_ptr<engine::Renderer> renderer;
  engine::RefPtr<engine::Scene> scene;
  Images images;
};

TEST_F(DrawShortcutsTest, ScatteredSpritesDrawTheSamePixels) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    // The scene lives through the whole test, so the last seed's sprites must go before the next
    // are added.
    scene->removeAllChildren();
    scatter(scene.get(), images, seed, 150);
    const Frame f = expectSamePixelsEveryWay("scattered sprites");
    // Equal pixels alone would also pass if no shortcut ever applied. These counts prove that each
    // scene puts them to use.
    EXPECT_GT(f.counters.unblended, 0u) << "seed " << seed;
    EXPECT_GT(f.counters.ownScaled, 0u) << "seed " << seed;
#if defined(__x86_64__)
    // This count is expected on x86-64 builds only; elsewhere the pixels are still compared.
    EXPECT_GT(f.counters.ownRotated, 0u) << "seed " << seed;
#endif
  }
}

TEST_F(DrawShortcutsTest, ABackdropHidesWhatIsBelowItWithTheSamePixels) {
  struct Case {
    const char* what;
    int backdropZ;  // the scattered sprites take z 0 to 4
    bool hidesSprites;
  };
  const Case cases[] = {
      {"backdrop at the bottom", -1, false},
      {"backdrop in the middle", 2, true},
      {"backdrop on top", 10, true},
  };
  scatter(scene.get(), images, 7, 150);
  // The baseline for the cases below: the same seed and count, but no backdrop. The fourth switch
  // is left at its default.
  const unsigned withoutBackdrop = draw({true, true, true}).counters.hidden;  // off the output
  for (const Case& c : cases) {
    scene->removeAllChildren();
    scatter(scene.get(), images, 7, 150);
    // Added after the sprites, so at z 2 the backdrop also lies over the sprites of its own z:
    // those at 0 to 2 are under it, and those at 3 and 4 stay on top.
    fullBackdrop(images, c.backdropZ, scene.get());
    const Frame f = expectSamePixelsEveryWay(c.what);
    // The backdrop always makes the clear moot: one more hidden call at least.
    EXPECT_GE(f.counters.hidden, withoutBackdrop + 1) << c.what;
    // Together with the line above this pins the bottom case exactly. If 6 calls were hidden
    // without a backdrop, one at z -1 must give 7, and the other two cases more than 7.
    EXPECT_EQ(f.counters.hidden > withoutBackdrop + 1, c.hidesSprites) << c.what;
  }
}

TEST_F(DrawShortcutsTest, FadedTintedAndSkewedCallsUnderAndOverACoverMatch) {
  engine::ColorLayer* under = engine::ColorLayer::create(engine::Color4B(0, 0, 255, 255), 300, 200);
  under->setPosition(100, 100);
  scene->addChild(under, 0);
  engine::Node* stretched = engine::Node::create();
  // Stretching x alone around a child turned by 30 degrees makes a skew, which a turned rectangle
  // copy cannot express. This is the one call counted as geometry below.
  stretched->setScaleX(1.25f);
  stretched->setPosition(640, 384);
  scene->addChild(stretched, 1);
  engine::Sprite* skewed = engine::Sprite::createWithTexture(images.opaque.get());
  skewed->setRotation(30);
  stretched->addChild(skewed);
  engine::Sprite* faded = fullBackdrop(images, 2, scene.get());
  faded->setOpacity(200);  // not a cover: what is below still shows
  engine::Sprite* tinted = engine::Sprite::createWithTexture(images.opaque.get());
  tinted->setColor(engine::Color3B(10, 200, 30));
  // Covers 120 x 90 design units, x 240 to 360 and y 255 to 345. The blue layer reaches from 100
  // to 400 in x and 100 to 300 in y, so it is only partly covered and must still be drawn.
  tinted->setScale(3);
  tinted->setPosition(300, 300);
  scene->addChild(tinted, 3);
  engine::ColorLayer* over = engine::ColorLayer::create(engine::Color4B(255, 0, 0, 120), 500, 100);
  over->setPosition(200, 250);
  scene->addChild(over, 4);
  const Frame f = expectSamePixelsEveryWay("faded backdrop, tint, fills and a skew");
  EXPECT_EQ(f.counters.hidden, 0u);
  EXPECT_EQ(f.counters.unblended, 1u) << "the tinted opaque sprite";
  EXPECT_EQ(f.counters.geometry, 1u);
  // Both colour layers count as fills, the opaque and the translucent one. The opaque one is not
  // added to `unblended`, which counts copies.
  EXPECT_EQ(f.counters.fills, 2u);
}

TEST_F(DrawShortcutsTest, ABlackVeilIsSkippedOnlyWhereNothingButTheClearIsBelow) {
  engine::RefPtr<engine::Texture> veil(makeTexture(64, 48, [](int, int) {
    return SDL_Color{0, 0, 0, 150};  // the loading screen's dimming backdrop
  }));
  struct Case {
    const char* what;
    bool spriteFirst;  // a sprite drawn before the veil, under it
    bool veilSkipped;
  };
  const Case cases[] = {
      {"veil straight on the clear", false, true},
      {"veil over a sprite", true, false},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    if (c.spriteFirst) {
      engine::Sprite* under = engine::Sprite::createWithTexture(images.soft.get());
      under->setPosition(640, 384);
      scene->addChild(under, 0);
    }
    engine::Sprite* v = engine::Sprite::createWithTexture(veil.get());
    v->setPosition(640, 384);
    // 64 * 20 = 1280 and 48 * 16 = 768, so the veil covers the stage exactly and no strip of the
    // clear is left beside it.
    v->setScaleX(20);  // stretched over the whole stage, as a backdrop is
    v->setScaleY(16);
    scene->addChild(v, 1);
    // Drawn after the veil, so it must not keep the veil from being skipped: only what lies below
    // counts.
    engine::Sprite* over = engine::Sprite::createWithTexture(images.soft.get());
    over->setPosition(100, 100);
    scene->addChild(over, 2);
    const Frame f = expectSamePixelsEveryWay(c.what);
    // An exact count: the veil is translucent, so unlike an opaque backdrop it must not make the
    // clear count as hidden too.
    EXPECT_EQ(f.counters.hidden, c.veilSkipped ? 1u : 0u) << c.what;
  }
}

TEST_F(DrawShortcutsTest, StretchedCopiesMatchSdlInEveryLayoutAndMode) {
  struct Case {
    const char* what;
    Uint32 format;  // as the image decodes
    uint8_t opacity;
    bool tinted;
    float scaleX, scaleY;
  };
  const Case cases[] = {
      {"RGBA shrunk", SDL_PIXELFORMAT_RGBA32, 255, false, 0.85f, 0.85f},
      {"RGBA grown unevenly", SDL_PIXELFORMAT_RGBA32, 255, false, 2.3f, 1.7f},
      {"RGBA faded", SDL_PIXELFORMAT_RGBA32, 140, false, 1.5f, 1.5f},
      {"RGBA tinted", SDL_PIXELFORMAT_RGBA32, 255, true, 0.6f, 1.2f},
      {"ARGB faded and tinted", SDL_PIXELFORMAT_ARGB8888, 90, true, 1.9f, 0.7f},
      {"RGB stretched (opaque, no blending)", SDL_PIXELFORMAT_RGB24, 255, false, 3.1f, 2.2f},
      {"RGB faded", SDL_PIXELFORMAT_RGB24, 200, false, 1.25f, 1.0f},
      {"RGB tinted (no blending)", SDL_PIXELFORMAT_RGB24, 255, true, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    // Columns 0 to 7 are clear, 8 to 19 opaque, and the rest vary with x and y: 20 * 7 + 0 = 140
    // at the first, while 36 * 7 + 10 = 262 wraps to 6. RGB24 stores no alpha, so there the value
    // is 255.
    engine::RefPtr<engine::Texture> image(makeTexture(
        37, 29,
        [&](int x, int y) {
          const Uint8 a = c.format == SDL_PIXELFORMAT_RGB24 ? 255
                          : x < 8                           ? 0
                          : x < 20                          ? 255
                                                            : static_cast<Uint8>(x * 7 + y);
          return SDL_Color{static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 9), 77, a};
        },
        c.format));
    // Gives the sprite above it a varied ground, so a mistake in blending changes the result.
    engine::Sprite* under = engine::Sprite::createWithTexture(images.soft.get());
    under->setPosition(603.3f, 377.9f);
    under->setScale(6);
    scene->addChild(under);
    engine::Sprite* s = engine::Sprite::createWithTexture(image.get());
    s->setPosition(611.7f, 390.2f);  // lands between pixels
    // The factor 4 cancels the output's reduction: a scale of 0.85 gives 37 * 0.85 = 31.45 output
    // pixels.
    s->setScaleX(c.scaleX * 4);      // the output is a quarter of the stage
    s->setScaleY(c.scaleY * 4);
    s->setOpacity(c.opacity);
    if (c.tinted) s->setColor(engine::Color3B(200, 90, 255));
    scene->addChild(s, 1);
    const Frame f = expectSamePixelsEveryWay(c.what);
    // At least one, not exactly one: the sprite below is stretched as well, 6 / 4 = 1.5 on the
    // output, and may be counted too.
    EXPECT_GE(f.counters.ownScaled, 1u) << c.what;
  }
}

// One texel stretched lays a single colour over every target pixel it covers (a screen's dimming
// cover): over a backdrop of many values, at widths that leave pixels over after runs of four.
TEST_F(DrawShortcutsTest, OneTexelStretchedMatchesSdlOverEveryTargetValue) {
  struct Case {
    const char* what;
    SDL_Color texel;
    uint8_t opacity;
    bool tinted;
    float width;
  };
  // The last fade is the narrowest: alpha 150 at opacity 1 comes to 150 / 255, about 0.6, where
  // rounding decides between 0 and 1.
  const Case cases[] = {
      {"black cover", {0, 0, 0, 150}, 255, false, 1280},
      {"black cover fading", {0, 0, 0, 150}, 213, false, 1280},
      {"black cover almost gone", {0, 0, 0, 150}, 1, false, 1280},
      {"coloured, faded, tinted, odd width", {200, 90, 30, 77}, 160, true, 1017.3f},
      {"opaque texel faded, odd width", {10, 220, 130, 255}, 99, false, 641},
      {"opaque texel", {10, 220, 130, 255}, 255, false, 1280},
      {"clear texel", {10, 220, 130, 0}, 255, false, 1280},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    fullBackdrop(images, 0, scene.get());
    engine::RefPtr<engine::Texture> texel(makeTexture(1, 1, [&](int, int) { return c.texel; }));
    engine::Sprite* s = engine::Sprite::createWithTexture(texel.get());
    s->setPosition(640.4f, 384);
    // The texel is one unit wide, so the scale is the width itself: 1280 / 4 = 320 output pixels,
    // 641 / 4 = 160.25 and 1017.3 / 4 = about 254.3.
    s->setScaleX(c.width);
    // 700 / 4 = 175 of the 192 rows, so the backdrop stays bare above and below and a copy
    // reaching too far would show.
    s->setScaleY(700);
    s->setOpacity(c.opacity);
    if (c.tinted) s->setColor(engine::Color3B(200, 90, 255));
    scene->addChild(s, 1);
    expectSamePixelsEveryWay(c.what);
  }
}

TEST_F(DrawShortcutsTest, TurnedAndFlippedCopiesMatchSdlInEveryLayoutAndMode) {
  struct Case {
    const char* what;
    Uint32 format;  // as the image decodes
    uint8_t opacity;
    bool tinted;
    float scaleX, scaleY;
    float angle;
    bool flipX, flipY;
    bool frame;  // a part of the picture, as a sheet's frame
  };
  const Case cases[] = {
      {"RGBA turned", SDL_PIXELFORMAT_RGBA32, 255, false, 1, 1, 33.3f, false, false, false},
      {"RGBA turned and flipped", SDL_PIXELFORMAT_RGBA32, 255, false, 1, 1, 147, true, true, false},
      {"RGBA faded", SDL_PIXELFORMAT_RGBA32, 140, false, 1, 1, 200, false, false, false},
      {"RGBA tinted and stretched", SDL_PIXELFORMAT_RGBA32, 255, true, 1.7f, 1.3f, -71, false,
       false, false},
      {"RGBA frame of a sheet", SDL_PIXELFORMAT_RGBA32, 255, false, 1, 1, 12, false, false, true},
      {"RGBA opaque (drawn unblended)", SDL_PIXELFORMAT_RGBA32, 255, false, 1.2f, 1.2f, 61, false,
       false, false},
      {"ARGB turned", SDL_PIXELFORMAT_ARGB8888, 255, false, 1, 1, 250, false, false, false},
      {"ARGB faded and tinted", SDL_PIXELFORMAT_ARGB8888, 90, true, 2, 2, 5, false, true, false},
      {"RGB turned (opaque: unblended)", SDL_PIXELFORMAT_RGB24, 255, false, 1, 1, 17, false, false,
       false},
      {"RGB faded", SDL_PIXELFORMAT_RGB24, 200, false, 1.5f, 1, 95, false, false, false},
      {"RGB tinted and flipped", SDL_PIXELFORMAT_RGB24, 255, true, 1, 1, 0, true, false, false},
      {"a quarter turn", SDL_PIXELFORMAT_RGBA32, 255, false, 1, 1, 90, false, false, false},
      {"a half turn, flipped", SDL_PIXELFORMAT_RGBA32, 255, false, 1, 1, 180, true, false, false},
      {"three quarters, stretched", SDL_PIXELFORMAT_RGBA32, 255, false, 1.4f, 2.1f, 270, false,
       true, false},
      {"a hair off a quarter turn", SDL_PIXELFORMAT_RGBA32, 255, false, 1, 1, 89.99f, false, false,
       false},
      {"flipped only, a frame", SDL_PIXELFORMAT_RGBA32, 160, false, 1, 1, 0, true, false, true},
      {"far larger than the output, over every edge", SDL_PIXELFORMAT_RGBA32, 255, false, 14, 11,
       21, false, false, false},
      {"mostly off the output", SDL_PIXELFORMAT_ARGB8888, 255, false, 3, 3, 133, false, false,
       false},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    // The case's label decides the picture: with "opaque" in it, every texel gets alpha 255.
    // Rewording a label can therefore change what its case tests.
    const bool opaque = std::string(c.what).find("opaque") != std::string::npos;
    engine::RefPtr<engine::Texture> image(makeTexture(
        37, 29,
        [&](int x, int y) {
          const Uint8 a = c.format == SDL_PIXELFORMAT_RGB24 || opaque ? 255
                          : x < 8                                     ? 0
                          : x < 20                                    ? 255
                                   : static_cast<Uint8>(x * 7 + y);
          return SDL_Color{static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 9), 77, a};
        },
        c.format));
    engine::Sprite* under = engine::Sprite::createWithTexture(images.soft.get());
    under->setPosition(603.3f, 377.9f);
    under->setScale(6);
    scene->addChild(under);
    // The frame takes columns 5 to 29 and rows 3 to 23 of a 37 x 29 picture. Texels remain on all
    // four sides, so a copy that samples past the frame picks up colours that do not belong to it.
    engine::Sprite* s = c.frame ? engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
                                      image.get(), engine::Rect(5, 3, 25, 21), "frame"))
                                : engine::Sprite::createWithTexture(image.get());
    // Two cases get a place of their own. The one scaled by 14 and 11 is 518 x 319 pixels before
    // turning, more than the output both ways. The one at 133 degrees is centred about 5 pixels
    // from an edge; 133 is exact in a float, so comparing with == finds it.
    s->setPosition(c.scaleX > 5 ? 500.3f : 611.7f, c.angle == 133 ? 20.6f : 390.2f);
    s->setScaleX(c.scaleX * 4);  // the output is a quarter of the stage
    s->setScaleY(c.scaleY * 4);
    s->setRotation(c.angle);
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    s->setOpacity(c.opacity);
    if (c.tinted) s->setColor(engine::Color3B(200, 90, 255));
    scene->addChild(s, 1);
    const Frame f = expectSamePixelsEveryWay(c.what);
#if defined(__x86_64__)
    // Exactly one: the sprite below is neither turned nor flipped. A flip at angle 0 counts as
    // well, as do quarter and half turns.
    EXPECT_EQ(f.counters.ownRotated, 1u) << c.what;
#endif
  }
}

TEST_F(DrawShortcutsTest, ASpriteComesOutAtItsWholeSizeAtEveryAngle) {
  engine::Sprite* s = engine::Sprite::createWithTexture(images.soft.get());
  s->setPosition(640, 384);
  scene->addChild(s);
  // Takes the place of SetUp's renderer before anything is drawn. At 1280 x 768 one design unit is
  // one pixel, so the sizes below are the picture's own.
  renderer = engine::Renderer::createOffscreen(1280, 768);
  // 7.5 is exact in a float, so the sum does not drift: 48 angles, the last 352.5.
  for (float angle = 0; angle < 360; angle += 7.5f) {
    s->setRotation(angle);
    renderer->beginFrame();
    scene->visit(*renderer, engine::Affine(), 255);
    renderer->endFrame();
    // The sprite is the scene's only child, so its call is the last of the frame.
    const engine::DrawItem& item = renderer->frameCalls().items().back();
    // `dst` is the box before turning, so it must be the same at every angle: 32 x 32 with its
    // corner at 640 - 16 = 624 and 384 - 16 = 368. The comparison is exact, so a size off by a
    // fraction fails.
    EXPECT_EQ(item.dst.w, 32.0f) << angle << " degrees";
    EXPECT_EQ(item.dst.h, 32.0f) << angle << " degrees";
    EXPECT_EQ(item.dst.x, 624.0f) << angle << " degrees";
    EXPECT_EQ(item.dst.y, 368.0f) << angle << " degrees";
  }
}

// The comparisons above are made on this renderer: software drawing that takes the nearest texel,
// so the renderer's own copies have to choose the same texel as SDL for every pixel.
TEST_F(DrawShortcutsTest, SoftwareRendererSamplesNearest) {
  EXPECT_EQ(renderer->textureFilter(), engine::TextureFilter::Nearest);
  EXPECT_TRUE(renderer->isSoftware());
}

}  // namespace
