// Pictures of any claimed size: the size a header claims is judged before anything is decoded,
// pictures the renderer cannot draw are never made into textures, and every reader (the texture
// cache, the worker decodes, downloads held in memory) refuses them the same way, with one log
// line and nothing drawn.
#include "engine/render/PictureLimits.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/ImageDecoding.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace {

using Bytes = std::string;

// ---- Fixtures: files that claim a size, built here byte by byte ----

void putBe32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
void putLe16(Bytes& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void putLe32(Bytes& out, uint32_t v) {
  putLe16(out, v & 0xFFFF);
  putLe16(out, v >> 16);
}

uint32_t crc32(const Bytes& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void pngChunk(Bytes& out, const char* type, const Bytes& data) {
  putBe32(out, static_cast<uint32_t>(data.size()));
  const Bytes typed = type + data;
  out += typed;
  putBe32(out, crc32(typed));
}

// A valid PNG header claiming w x h RGBA, then a few bytes of image data and the end: what a
// hostile server sends to make a decoder allocate by the claim.
Bytes pngClaiming(uint32_t w, uint32_t h) {
  Bytes out("\x89PNG\r\n\x1a\n", 8);
  Bytes ihdr;
  putBe32(ihdr, w);
  putBe32(ihdr, h);
  ihdr += Bytes("\x08\x06\x00\x00\x00", 5);
  pngChunk(out, "IHDR", ihdr);
  // zlib, one stored block of 16 zero bytes.
  Bytes idat("\x78\x01\x01\x10\x00\xef\xff", 7);
  idat += Bytes(16, '\0');
  idat += Bytes("\x00\x10\x00\x01", 4);  // Adler-32 of the zeros
  pngChunk(out, "IDAT", idat);
  pngChunk(out, "IEND", "");
  return out;
}

// SOI, an APP1 segment to walk over, then a progressive frame header.
Bytes jpegClaiming(uint32_t w, uint32_t h) {
  Bytes out(
      "\xFF\xD8\xFF\xE1\x00\x08"
      "Exif\0\0",
      12);
  out += Bytes("\xFF\xC2\x00\x11\x08", 5);
  out += static_cast<char>(h >> 8);
  out += static_cast<char>(h & 0xFF);
  out += static_cast<char>(w >> 8);
  out += static_cast<char>(w & 0xFF);
  out += Bytes("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
  return out;
}

// A 1 x 1 GIF whose screen and first frame (after an extension block) have the given sizes.
Bytes gif(uint32_t screenW, uint32_t screenH, uint32_t frameW, uint32_t frameH) {
  Bytes out("GIF89a", 6);
  putLe16(out, screenW);
  putLe16(out, screenH);
  out += Bytes("\x80\x00\x00\xff\xff\xff\x00\x00\x00", 9);
  out += Bytes("\x21\xf9\x04\x01\x00\x00\x00\x00", 8);
  out += Bytes("\x2c\x00\x00\x00\x00", 5);
  putLe16(out, frameW);
  putLe16(out, frameH);
  out += Bytes("\x00\x02\x02\x44\x01\x00\x3b", 7);
  return out;
}

Bytes bmpClaiming(int32_t w, int32_t h) {
  Bytes out("BM", 2);
  putLe32(out, 54);
  putLe32(out, 0);
  putLe32(out, 54);
  putLe32(out, 40);
  putLe32(out, static_cast<uint32_t>(w));
  putLe32(out, static_cast<uint32_t>(h));
  out += Bytes("\x01\x00\x18\x00", 4);
  out += Bytes(24, '\0');
  return out;
}

Bytes webpExtendedClaiming(uint32_t w, uint32_t h) {
  Bytes out("RIFF\x1e\x00\x00\x00WEBPVP8X\x0a\x00\x00\x00\x00\x00\x00\x00", 24);
  for (uint32_t v : {w - 1, h - 1}) {
    for (int i = 0; i < 3; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  return out;
}

// The well-known 1 x 1 lossless WebP; the largest lossless size is 16384 on a side.
Bytes webpLossless(uint32_t w, uint32_t h) {
  Bytes out("RIFF\x1a\x00\x00\x00WEBPVP8L\x0d\x00\x00\x00\x2f", 21);
  putLe32(out, ((w - 1) & 0x3FFF) | (((h - 1) & 0x3FFF) << 14) | (1u << 28));
  out += Bytes("\x07\x10\x11\x11\x88\x88\xfe\x07\x00", 9);
  out.resize(34, '\0');
  return out;
}

// A w x h picture of one colour as `kind` writes it, encoded in memory: every test process
// running at once (and other checkouts' runs) would share a fixture file of a fixed name, and
// read one another's half-written pictures.
Bytes surfaceAs(int w, int h, const char* kind) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 200, 40, 255));
  Bytes out(static_cast<size_t>(w) * h * 4 + 65536, '\0');  // room for any of the three
  SDL_RWops* stream = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const std::string k = kind;
  int written = -1;
  if (k == "PNG") written = IMG_SavePNG_RW(s, stream, 0);
  if (k == "JPEG") written = IMG_SaveJPG_RW(s, stream, 0, 90);
  if (k == "BMP") written = SDL_SaveBMP_RW(s, stream, 0);
  EXPECT_EQ(written, 0) << kind << ": " << SDL_GetError();
  out.resize(static_cast<size_t>(SDL_RWtell(stream)));
  SDL_RWclose(stream);
  SDL_FreeSurface(s);
  return out;
}

std::optional<engine::PictureHeader> headerOf(const Bytes& bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return std::nullopt;  // no bytes at all
  std::optional<engine::PictureHeader> header = engine::readPictureHeader(stream);
  SDL_RWclose(stream);
  return header;
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class PictureLimitsTest : public ::testing::Test {
 protected:
  // Through the texture cache, as every sprite of a file is made; answers the texture.
  engine::Texture* load(const std::string& name, const Bytes& bytes) {
    writeFile(dir + name, bytes);
    return engine::TextureCache::instance().addImage(dir + name);
  }
  std::vector<std::string> linesAbout(const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& line : stage.logs().lines()) {
      if (line.find(name) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  testing_support::StageHarness stage;
  std::string dir = stage.writablePath();
};

// ---- What headers claim ----

TEST(PictureHeader, ReadsTheClaimedSizeOfEveryKindItDecodes) {
  struct Case {
    const char* label;
    Bytes bytes;
    engine::PictureKind kind;
    int64_t width, height;
  };
  const Case kCases[] = {
      {"png", pngClaiming(20000, 20000), engine::PictureKind::Png, 20000, 20000},
      {"png 2^32-1", pngClaiming(0xFFFFFFFFu, 1), engine::PictureKind::Png, 0xFFFFFFFFll, 1},
      {"jpeg after metadata", jpegClaiming(30000, 20000), engine::PictureKind::Jpeg, 30000, 20000},
      {"gif screen", gif(20000, 300, 1, 1), engine::PictureKind::Gif, 20000, 300},
      {"gif frame", gif(1, 1, 300, 20000), engine::PictureKind::Gif, 300, 20000},
      {"bmp top down", bmpClaiming(20000, -20000), engine::PictureKind::Bmp, 20000, 20000},
      {"webp extended", webpExtendedClaiming(20000, 16777216), engine::PictureKind::Webp, 20000,
       16777216},
      {"webp lossless", webpLossless(16384, 16384), engine::PictureKind::Webp, 16384, 16384},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const std::optional<engine::PictureHeader> header = headerOf(c.bytes);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->kind, c.kind);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
  }
}

TEST(PictureHeader, NoSizeMeansNoHeader) {
  Bytes jpegWithoutFrame("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xDA\x00\x02", 12);
  Bytes jpegSizeLater = jpegClaiming(100, 0);  // height set by a later marker
  Bytes bmpNegativeWidth = bmpClaiming(-5, 5);
  Bytes gifOnlyTrailer("GIF89a\x01\x00\x01\x00\x00\x00\x00\x3b", 14);
  Bytes cutShort = pngClaiming(10, 10).substr(0, 18);
  const Bytes kCases[] = {"",
                          "<html><body>Sign in to the network</body></html>",
                          "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='1'/>",
                          jpegWithoutFrame,
                          jpegSizeLater,
                          bmpNegativeWidth,
                          gifOnlyTrailer,
                          cutShort,
                          Bytes("\x00\x00\x01\x00\x01\x00", 6)};  // an icon file
  for (const Bytes& bytes : kCases) {
    SCOPED_TRACE(bytes.substr(0, 16));
    EXPECT_FALSE(headerOf(bytes).has_value());
  }
}

TEST(PictureLimits, ThePixelBudgetHoldsWhateverTheRendererDraws) {
  const engine::PictureSides large{16384, 16384};
  EXPECT_EQ(engine::refusalOf(4096, 4096, large), "");
  EXPECT_EQ(engine::refusalOf(8192, 2048, large), "");
  EXPECT_EQ(engine::refusalOf(8192, 2049, large),
            "claims 8192 x 2049 pixels, more than the 4096 x 4096 allowed");
  EXPECT_NE(engine::refusalOf(0xFFFFFFFFll, 0xFFFFFFFFll, large), "");
  EXPECT_NE(engine::refusalOf(4097, 1), "") << "wider than the software renderer draws";
  EXPECT_EQ(engine::refusalOf(4096, 1), "");
}

// ---- Every reader refuses before decoding ----

TEST_F(PictureLimitsTest, APictureClaimingTooMuchIsRefusedWithOneLineBeforeDecoding) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* claim;
  };
  const Case kCases[] = {
      {"claims.png", pngClaiming(20000, 20000), "claims 20000 x 20000 pixels"},
      {"claims.jpg", jpegClaiming(5000, 5000), "claims 5000 x 5000 pixels"},
      {"claims.gif", gif(1, 1, 300, 20000), "300 x 20000 pixels"},
      {"claims.bmp", bmpClaiming(20000, -20000), "claims 20000 x 20000 pixels"},
      {"claims.webp", webpLossless(16384, 16384), "claims 16384 x 16384 pixels"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    stage.logs().clear();
    EXPECT_EQ(load(c.name, c.bytes), nullptr);
    const std::vector<std::string> lines = linesAbout(c.name);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing image: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.claim), std::string::npos) << lines[0];
    // Held in memory (a download), the same.
    EXPECT_FALSE(engine::decodesAsPicture(c.bytes));
    EXPECT_NE(engine::decodeImageBytes(c.bytes).error.find(c.claim), std::string::npos);
  }
}

TEST_F(PictureLimitsTest, WorkerDecodesRefuseWhatTheMainThreadWould) {
  writeFile(dir + "claims.png", pngClaiming(20000, 20000));
  std::shared_ptr<engine::DecodeJob> job =
      engine::DecodeQueue::instance().submit(dir + "claims.png");
  engine::DecodeQueue::instance().waitUntilIdle();
  const engine::DecodedImage image = job->take();
  EXPECT_EQ(image.surface, nullptr);
  EXPECT_NE(image.error.find("claims 20000 x 20000 pixels"), std::string::npos) << image.error;
}

TEST_F(PictureLimitsTest, PicturesOfEveryKindWithinTheLimitsDecodeAsBefore) {
  struct Case {
    const char* name;
    Bytes bytes;
    int width, height;
  };
  const Case kCases[] = {
      {"ok.png", surfaceAs(40, 30, "PNG"), 40, 30},
      {"ok.jpg", surfaceAs(40, 30, "JPEG"), 40, 30},
      {"ok.bmp", surfaceAs(40, 30, "BMP"), 40, 30},
      {"ok.gif", gif(1, 1, 1, 1), 1, 1},
      {"ok.webp", webpLossless(1, 1), 1, 1},
      {"widest.png", surfaceAs(4096, 1, "PNG"), 4096, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::Texture* texture = load(c.name, c.bytes);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), c.width);
    EXPECT_EQ(texture->pixelsHigh(), c.height);
    EXPECT_TRUE(engine::decodesAsPicture(c.bytes));
  }
  EXPECT_TRUE(linesAbout(dir).empty());
}

TEST_F(PictureLimitsTest, FilesOfOtherKindsAreNotDecoded) {
  // SDL_image would take these (the icon file as an icon, the TGA by its name, the drawing by
  // rendering it at the width it asks for).
  Bytes tga(18, '\0');
  tga[2] = 2;
  tga[12] = static_cast<char>(0x10);
  tga[13] = static_cast<char>(0x27);
  tga[14] = 1;
  tga[16] = 32;
  tga += Bytes(4 * 10000, '\x7f');
  const std::pair<const char*, Bytes> kCases[] = {
      {"portal.png", "<html><body>Sign in to the network</body></html>"},
      {"drawing.png", "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='1'/>"},
      {"wide.tga", tga},
      {"empty.png", ""},
  };
  for (const auto& [name, bytes] : kCases) {
    SCOPED_TRACE(name);
    stage.logs().clear();
    EXPECT_EQ(load(name, bytes), nullptr);
    const std::vector<std::string> lines = linesAbout(name);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a picture"), std::string::npos) << lines[0];
  }
}

// ---- Wider or taller than the renderer draws ----

TEST_F(PictureLimitsTest, TheOffscreenRendererDrawsNoMoreThan4096OnASide) {
  const engine::PictureSides sides = engine::largestPicture();
  EXPECT_EQ(sides.width, 4096);
  EXPECT_EQ(sides.height, 4096);
}

// Drawn at their own size, 5,000 x 300 and 300 x 5,000 fault inside the software renderer.
TEST_F(PictureLimitsTest, APictureWiderOrTallerThanTheRendererDrawsIsRefusedAndNothingIsDrawn) {
  engine::Scene* scene = engine::Scene::create();
  stage.run(scene);
  struct Case {
    const char* name;
    int width, height;
  };
  const Case kCases[] = {{"wide.png", 4097, 1},
                         {"tall.png", 1, 4097},
                         {"banner.png", 5000, 300},
                         {"column.png", 300, 5000}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    stage.logs().clear();
    engine::Director::instance().renderer()->resetCounters();
    writeFile(dir + c.name, surfaceAs(c.width, c.height, "PNG"));
    engine::Sprite* sprite = engine::Sprite::create(dir + c.name);
    sprite->setPosition(640, 384);
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(stage.screenshot(dir + "shot.png"));
    EXPECT_TRUE(stage.screenshot(dir + "shot.png"));
    const std::vector<std::string> lines = linesAbout(c.name);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("larger than the renderer draws (4096 x 4096)"), std::string::npos)
        << lines[0];
    EXPECT_EQ(engine::Director::instance().renderer()->counters().copies +
                  engine::Director::instance().renderer()->counters().geometry,
              0u);
    sprite->removeFromParent(true);
  }
}

// Textures made from pixels rather than files (labels, tools) meet the same limit when they are
// first drawn.
TEST_F(PictureLimitsTest, ATextureFromPixelsTooLargeToDrawIsNeverCopiedAndSaysSoOnce) {
  engine::Scene* scene = engine::Scene::create();
  stage.run(scene);
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 5000, 300, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pixels, nullptr, 0xFFFFFFFF);
  engine::Texture* texture = engine::Texture::createWithSurface(pixels, "huge label");
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
  sprite->setPosition(640, 384);
  scene->addChild(sprite);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(stage.screenshot(dir + "shot.png"));
  EXPECT_EQ(linesAbout("huge label").size(), 1u);
  EXPECT_EQ(engine::Director::instance().renderer()->counters().geometry, 0u);
}

}  // namespace
