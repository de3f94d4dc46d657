// Images decoded on worker threads ahead of the build that asks for them: the build gets the same
// texture it would have decoded itself, the same log lines for bad files, and nothing stays
// behind when the lease goes. Textures the software renderer has copied let their own pixels go.
#include "engine/scene/ImagePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/StageHarness.h"
#include "tests/support/TempDir.h"

namespace {

// A w x h PNG whose pixels depend on x, y and `seed`, with some translucency.
// (Opaque when `opaque`: a 24-bit PNG.)
void writePng(const std::string& path, int w, int h, int seed, bool opaque = false) {
  const int bytes = opaque ? 3 : 4;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
      0, w, h, bytes * 8, opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      row[bytes * x] = static_cast<Uint8>(x + seed);
      row[bytes * x + 1] = static_cast<Uint8>(y * 3);
      row[bytes * x + 2] = static_cast<Uint8>(seed * 40);
      if (!opaque) row[bytes * x + 3] = static_cast<Uint8>(x < w / 2 ? 255 : 100);
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// A w x h PNG of flat colour, as the game's art is: clear space and one-colour bands, which
// decodes ahead to packed pixels. (24-bit when `opaque`.)
void writeFlatPng(const std::string& path, int w, int h, int seed, bool opaque = false) {
  const int bytes = opaque ? 3 : 4;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
      0, w, h, bytes * 8, opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const int band = (x / 16 + y / 10 + seed) % 4;
      row[bytes * x] = static_cast<Uint8>(band * 60);
      row[bytes * x + 1] = static_cast<Uint8>(200 - band * 30);
      row[bytes * x + 2] = static_cast<Uint8>(seed * 40);
      if (!opaque) row[bytes * x + 3] = static_cast<Uint8>(band == 0 ? 0 : band * 80);
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

std::vector<Uint8> pixelsOf(SDL_Surface* s) {
  std::vector<Uint8> out;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * s->format->BytesPerPixel);
  }
  return out;
}

class ImagePrefetchTest : public ::testing::Test {
 protected:
  std::vector<std::string> writeImages(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
      paths.push_back(dir + "image" + std::to_string(i) + ".png");
      writePng(paths.back(), 40 + i * 13, 30 + i * 7, i);
    }
    return paths;
  }
  testing_support::StageHarness stage;
  std::string dir = stage.writablePath();
  engine::TextureCache& cache = engine::TextureCache::instance();
};

TEST_F(ImagePrefetchTest, TheBuildTakesTheSamePixelsWithoutDecodingThemItself) {
  const std::vector<std::string> paths = writeImages(12);
  std::vector<std::vector<Uint8>> expected;
  for (const std::string& p : paths) {
    engine::DecodedImage image = engine::decodeImageFile(p);
    ASSERT_NE(image.surface, nullptr);
    expected.push_back(pixelsOf(image.surface));
  }
  engine::ImagePrefetch prefetch(paths);
  engine::DecodeQueue::instance().waitUntilIdle();
  cache.resetStats();
  for (size_t i = 0; i < paths.size(); ++i) {
    engine::Texture* t = cache.addImage(paths[i]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(pixelsOf(t->surface()), expected[i]) << paths[i];
    EXPECT_EQ(t->opacity().wholeImage(), false);
    EXPECT_TRUE(t->opacity().covers(0, 0, 16, 16)) << "the opaque left half";
  }
  EXPECT_EQ(cache.stats().ready, paths.size());
  EXPECT_EQ(cache.stats().decodedOnMainThread(), 0u);
}

TEST_F(ImagePrefetchTest, AskingAtOnceStillGetsEveryImageRight) {
  // No waiting for the workers: each image is taken done, mid-decode or still queued (then the
  // main thread decodes it). Asked in reverse, so the queue's order is no help.
  const std::vector<std::string> paths = writeImages(16);
  engine::ImagePrefetch prefetch(paths);
  cache.resetStats();
  for (auto p = paths.rbegin(); p != paths.rend(); ++p) {
    engine::Texture* t = cache.addImage(*p);
    ASSERT_NE(t, nullptr) << *p;
    engine::DecodedImage direct = engine::decodeImageFile(*p);
    EXPECT_EQ(pixelsOf(t->surface()), pixelsOf(direct.surface)) << *p;
  }
  const engine::TextureCacheStats& stats = cache.stats();
  EXPECT_EQ(stats.unlisted, 0u);
  EXPECT_EQ(stats.ready + stats.waited + stats.takenOver, paths.size());
}

TEST_F(ImagePrefetchTest, BadFilesLogTheSameLinesWithOrWithoutAPrefetch) {
  const std::string good = dir + "good.png";
  writePng(good, 10, 10, 1);
  const std::string corrupt = dir + "corrupt.png";
  std::ofstream(corrupt) << "not a picture at all";
  const std::string missing = dir + "missing.png";
  const std::vector<std::string> paths = {missing, corrupt, good};

  auto linesOfLoading = [&](bool prefetched) {
    engine::Director::instance().reset();
    engine::ImagePrefetch prefetch(prefetched ? paths : std::vector<std::string>{});
    engine::DecodeQueue::instance().waitUntilIdle();
    stage.logs().clear();
    std::vector<bool> loaded;
    for (const std::string& p : paths) loaded.push_back(cache.addImage(p) != nullptr);
    EXPECT_EQ(loaded, (std::vector<bool>{false, false, true}));
    return stage.logs().lines();
  };
  const std::vector<std::string> plain = linesOfLoading(false);
  EXPECT_EQ(plain.size(), 2u);
  EXPECT_EQ(linesOfLoading(true), plain);
}

TEST_F(ImagePrefetchTest, AReleasedLeaseLeavesNothingBehind) {
  const std::vector<std::string> paths = writeImages(4);
  {
    engine::ImagePrefetch prefetch(paths);
    engine::DecodeQueue::instance().waitUntilIdle();
  }
  EXPECT_EQ(cache.size(), 0u);
  cache.resetStats();
  ASSERT_NE(cache.addImage(paths[0]), nullptr);
  EXPECT_EQ(cache.stats().unlisted, 1u) << "the lease's decode went with it";
  engine::ImagePrefetch abandoned(paths);
  abandoned.release();  // jobs still queued or running are dropped
  engine::DecodeQueue::instance().waitUntilIdle();
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(ImagePrefetchTest, LeasesOnTheSameImagesShareOneDecodeUntilTheLastGoes) {
  const std::vector<std::string> paths = writeImages(3);
  engine::ImagePrefetch lease(paths);
  lease = engine::ImagePrefetch(paths);      // started again for the same images
  { engine::ImagePrefetch leaving(paths); }  // a screen going as the next one wants them too
  engine::ImagePrefetch other(paths);
  other.release();
  for (const std::string& p : paths) EXPECT_TRUE(cache.isAnnounced(p)) << p;
  engine::DecodeQueue::instance().waitUntilIdle();
  cache.resetStats();
  for (const std::string& p : paths) ASSERT_NE(cache.addImage(p), nullptr) << p;
  EXPECT_EQ(cache.stats().ready, paths.size());
  EXPECT_EQ(cache.stats().decodedOnMainThread(), 0u);

  cache.removeAllTextures();
  engine::ImagePrefetch first(paths), second(paths);
  first.release();
  second.release();
  for (const std::string& p : paths)
    EXPECT_FALSE(cache.isAnnounced(p)) << "the last lease took " << p;
}

TEST_F(ImagePrefetchTest, FramesDrawnMakeTheRendererCopiesAheadOneAFrameEarliestFirst) {
  std::vector<std::string> paths = writeImages(3);
  const std::string corrupt = dir + "corrupt.png";
  std::ofstream(corrupt) << "not a picture at all";
  paths.insert(paths.begin(), corrupt);
  stage.run(engine::Scene::create());
  engine::ImagePrefetch prefetch(paths);
  engine::DecodeQueue::instance().waitUntilIdle();
  stage.frame();  // not drawn: nothing is made ahead
  engine::Director& director = engine::Director::instance();
  director.setDrawEveryFrame(true);
  director.setPreparingBudget(0);
  stage.frame();                     // drawn, but with no time to spare: nothing either
  director.setPreparingBudget(1e9);  // however long a frame takes here
  stage.frame();
  stage.frame();
  cache.resetStats();
  stage.logs().clear();
  // Two frames drawn: the first two pictures that decoded have their software copies (their own
  // pixels let go), the third not yet.
  const bool madeAhead[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    engine::Texture* t = cache.addImage(paths[i + 1]);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->holdsPixels(), !madeAhead[i]) << i;
  }
  EXPECT_EQ(cache.addImage(corrupt), nullptr);
  EXPECT_EQ(stage.logs().lines().size(), 1u) << "the build logs the bad file, as without a lease";
  EXPECT_EQ(cache.stats().ready, paths.size());
  EXPECT_EQ(cache.stats().decodedOnMainThread(), 0u);
}

// The software renderer's copy, row by row (it is streaming, so it can be read).
std::vector<Uint8> copiedPixels(engine::Texture* t, SDL_Renderer* renderer) {
  SDL_Texture* copy = t->sdlTexture(renderer);
  void* pixels = nullptr;
  int pitch = 0;
  std::vector<Uint8> out;
  if (!copy || SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) return out;
  for (int y = 0; y < t->pixelsHigh(); ++y) {
    const Uint8* row = static_cast<const Uint8*>(pixels) + y * pitch;
    out.insert(out.end(), row, row + t->pixelsWide() * 4);
  }
  SDL_UnlockTexture(copy);
  return out;
}

TEST_F(ImagePrefetchTest, APictureTooLargeForTheFramesTimeLeftIsCopiedInBandsToTheSamePixels) {
  stage.run(engine::Scene::create());
  engine::Director& director = engine::Director::instance();
  director.setDrawEveryFrame(true);
  // Three milliseconds: 30 MiB of pixels takes longer than that to copy on any machine.
  director.setPreparingBudget(0.003);
  SDL_Renderer* renderer = director.renderer()->sdlRenderer();
  for (bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "24-bit" : "32-bit");
    const std::string ahead = dir + "ahead.png", plain = dir + "plain.png";
    writePng(ahead, 3000, 2600, 9, opaque);
    writePng(plain, 3000, 2600, 9, opaque);
    engine::Texture* whole = cache.addImage(plain);  // copied whole at its first draw
    ASSERT_NE(whole, nullptr);
    {
      // Taken after one frame: begun, not whole; its first draw copies the rest.
      engine::ImagePrefetch lease({ahead});
      engine::DecodeQueue::instance().waitUntilIdle();
      stage.frame();
      engine::Texture* begun = cache.addImage(ahead);
      ASSERT_NE(begun, nullptr);
      EXPECT_FALSE(begun->hasRendererCopy(renderer));
      EXPECT_EQ(copiedPixels(begun, renderer), copiedPixels(whole, renderer));
      cache.removeTextureForKey(ahead);
    }
    {
      // Bands over frames, then (however loaded the machine is) one frame with time for the
      // rest: taken whole, its own pixels let go.
      engine::ImagePrefetch lease({ahead});
      engine::DecodeQueue::instance().waitUntilIdle();
      for (int i = 0; i < 20; ++i) stage.frame();
      director.setPreparingBudget(1e9);
      stage.frame();
      director.setPreparingBudget(0.003);
      engine::Texture* done = cache.addImage(ahead);
      ASSERT_NE(done, nullptr);
      EXPECT_TRUE(done->hasRendererCopy(renderer));
      EXPECT_FALSE(done->holdsPixels());
      EXPECT_EQ(copiedPixels(done, renderer), copiedPixels(whole, renderer));
      cache.removeTextureForKey(ahead);
    }
    cache.removeTextureForKey(plain);
  }
}

TEST_F(ImagePrefetchTest, FlatPicturesWaitPackedAndTheirFirstDrawCopiesTheSamePixels) {
  stage.run(engine::Scene::create());
  engine::Director& director = engine::Director::instance();
  director.setDrawEveryFrame(true);
  director.setPreparingBudget(1e9);  // time enough to copy anything ahead: packed ones wait
  SDL_Renderer* renderer = director.renderer()->sdlRenderer();
  for (bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "24-bit" : "32-bit");
    const std::string ahead = dir + "flat-ahead.png", plain = dir + "flat-plain.png";
    writeFlatPng(ahead, 301, 157, 2, opaque);
    writeFlatPng(plain, 301, 157, 2, opaque);
    engine::Texture* whole = cache.addImage(plain);  // decoded here, copied at its first draw
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->holdsPackedPixels());
    engine::ImagePrefetch lease({}, {ahead, ahead + ".again"});  // in case
    engine::DecodeQueue::instance().waitUntilIdle();
    for (int i = 0; i < 3; ++i) stage.frame();
    cache.resetStats();
    engine::Texture* packed = cache.addImage(ahead);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(cache.stats().ready, 1u);
    EXPECT_TRUE(packed->holdsPackedPixels());
    EXPECT_FALSE(packed->hasRendererCopy(renderer)) << "held whole ahead";
    EXPECT_EQ(copiedPixels(packed, renderer), copiedPixels(whole, renderer));
    EXPECT_FALSE(packed->holdsPixels()) << "the copy is all it keeps";
    // Asked for its pixels again (a lost drawing context): decoded from the file, the same.
    EXPECT_EQ(pixelsOf(packed->surface()), pixelsOf(whole->surface()));
    cache.removeTextureForKey(ahead);
    // Expected soon, then: copied ahead from the packed pixels, the same copy.
    engine::ImagePrefetch soon({ahead});
    engine::DecodeQueue::instance().waitUntilIdle();
    for (int i = 0; i < 3; ++i) stage.frame();
    engine::Texture* ready = cache.addImage(ahead);
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->hasRendererCopy(renderer));
    EXPECT_FALSE(ready->holdsPixels());
    EXPECT_EQ(copiedPixels(ready, renderer), copiedPixels(whole, renderer));
    cache.removeTextureForKey(ahead);
    cache.removeTextureForKey(plain);
  }
}

TEST_F(ImagePrefetchTest, ALeftScenesPicturesGoBeforeTheNextScenesFirstDrawUnpacksItsOwn) {
  const std::string left = dir + "left.png", next = dir + "next.png";
  writeFlatPng(left, 200, 100, 1);
  writeFlatPng(next, 200, 100, 3);
  engine::Director& director = engine::Director::instance();
  director.setDrawEveryFrame(true);
  engine::Scene* first = engine::Scene::create();
  first->addChild(engine::Sprite::create(left));
  stage.run(first);
  stage.frame();
  engine::ImagePrefetch lease({next});
  engine::DecodeQueue::instance().waitUntilIdle();
  engine::Scene* second = engine::Scene::create();
  engine::Sprite* shown = engine::Sprite::create(next);
  second->addChild(shown);
  director.replaceScene(second);
  bool leftGone = false, nextPacked = false, checked = false;
  engine::Director::setAfterStepHookForTesting([&](engine::Scene* running) {
    if (checked || running != second) return;
    checked = true;  // the new scene's first frame, before it is drawn
    leftGone = cache.textureForKey(left) == nullptr;
    nextPacked = shown->getTexture()->holdsPackedPixels();
  });
  stage.frame();
  engine::Director::setAfterStepHookForTesting({});
  ASSERT_TRUE(checked);
  EXPECT_TRUE(leftGone);
  EXPECT_TRUE(nextPacked);
  EXPECT_TRUE(shown->getTexture()->hasRendererCopy(director.renderer()->sdlRenderer()));
}

TEST_F(ImagePrefetchTest, ALeftScenesPicturesALeaseWantsWaitPackedAndThoseStillShownStayWhole) {
  const std::string leftOnly = dir + "left-only.png", shared = dir + "shared.png",
                    plain = dir + "plain.png";
  writeFlatPng(leftOnly, 120, 90, 1);
  writeFlatPng(plain, 120, 90, 1);
  writeFlatPng(shared, 120, 90, 2);
  engine::Director& director = engine::Director::instance();
  director.setDrawEveryFrame(true);
  SDL_Renderer* renderer = director.renderer()->sdlRenderer();
  engine::Scene* first = engine::Scene::create();
  first->addChild(engine::Sprite::create(leftOnly));
  first->addChild(engine::Sprite::create(shared));
  stage.run(first);
  stage.frame();
  engine::Texture* leftTexture = cache.textureForKey(leftOnly);
  engine::Texture* sharedTexture = cache.textureForKey(shared);
  // The next screen shows one of them and may show the other later (a way back).
  engine::Scene* second = engine::Scene::create();
  second->addChild(engine::Sprite::create(shared));
  engine::ImagePrefetch lease({}, {leftOnly, shared});
  const unsigned long decodedBefore = engine::imagesDecodedOffWorkers();
  director.replaceScene(second);
  stage.frame();
  EXPECT_EQ(cache.textureForKey(leftOnly), leftTexture) << "the same texture, still cached";
  EXPECT_FALSE(leftTexture->hasRendererCopy(renderer)) << "kept whole";
  EXPECT_TRUE(sharedTexture->hasRendererCopy(renderer));
  engine::DecodeQueue::instance().waitUntilIdle();
  // Shown again later: its copy made from the pixels decoded again, the same as a plain decode.
  second->addChild(engine::Sprite::create(leftOnly));
  stage.frame();
  engine::Texture* reference = cache.addImage(plain);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(copiedPixels(leftTexture, renderer), copiedPixels(reference, renderer));
  EXPECT_EQ(engine::imagesDecodedOffWorkers() - decodedBefore, 1u) << "only the reference";
}

TEST_F(ImagePrefetchTest, APictureNoFrameAsksForWaitsPackedAndIsTheSameWhenShownAgain) {
  const std::string idle = dir + "idle.png", busy = dir + "busy.png", plain = dir + "plain.png";
  for (const std::string* p : {&idle, &busy, &plain}) writeFlatPng(*p, 640, 480, 2);
  engine::Director& director = engine::Director::instance();
  director.setDrawEveryFrame(true);
  SDL_Renderer* renderer = director.renderer()->sdlRenderer();
  engine::Scene* scene = engine::Scene::create();
  engine::Sprite* hidden = engine::Sprite::create(idle);
  engine::Sprite* shown = engine::Sprite::create(busy);
  scene->addChild(hidden);
  scene->addChild(shown);
  stage.run(scene);
  stage.frame();
  ASSERT_TRUE(hidden->getTexture()->hasRendererCopy(renderer));
  hidden->setVisible(false);
  // Not before three seconds of frames; then the decode and the next look (every half second).
  int frames = 0;
  for (; frames < 400 && !hidden->getTexture()->holdsPackedPixels(); ++frames) {
    stage.frame();
    engine::DecodeQueue::instance().waitUntilIdle();
  }
  EXPECT_GE(frames, 180);
  EXPECT_TRUE(hidden->getTexture()->holdsPackedPixels());
  EXPECT_FALSE(hidden->getTexture()->hasRendererCopy(renderer));
  EXPECT_TRUE(shown->getTexture()->hasRendererCopy(renderer)) << "drawn every frame";
  EXPECT_FALSE(shown->getTexture()->holdsPixels());
  {
    // Expected soon (a celebration at hand): copied ahead again, before any frame shows it.
    engine::ImagePrefetch soon({idle});
    stage.frame();
    EXPECT_TRUE(hidden->getTexture()->hasRendererCopy(renderer));
  }
  hidden->setVisible(true);
  stage.frame();
  EXPECT_TRUE(hidden->getTexture()->hasRendererCopy(renderer));
  engine::Texture* reference = cache.addImage(plain);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(copiedPixels(hidden->getTexture(), renderer), copiedPixels(reference, renderer));
}

TEST_F(ImagePrefetchTest, ABuildWaitingForADecodeMakesTheCopiesOfWhatItTookMeanwhile) {
  stage.run(engine::Scene::create());
  const std::vector<std::string> small = writeImages(2);
  engine::ImagePrefetch taken(small);
  engine::DecodeQueue::instance().waitUntilIdle();
  std::vector<engine::Texture*> textures;
  for (const std::string& p : small) textures.push_back(cache.addImage(p));
  for (engine::Texture* t : textures) ASSERT_TRUE(t->holdsPixels()) << "no copy before a draw";
  // Large pictures keep every worker busy, so the last one is still on its way when asked for.
  std::vector<std::string> large;
  for (size_t i = 0; i <= engine::DecodeQueue::workerCount(); ++i) {
    large.push_back(dir + "large" + std::to_string(i) + ".png");
    writePng(large.back(), 1200, 1200, static_cast<int>(i));
  }
  engine::ImagePrefetch slow(large);
  ASSERT_NE(cache.addImage(large.back()), nullptr);
  // The software renderer's copies were made while waiting: the textures let their pixels go.
  for (engine::Texture* t : textures) EXPECT_FALSE(t->holdsPixels());
}

TEST_F(ImagePrefetchTest, CachedImagesOutliveAPurgeWhileTheLeaseHoldsThem) {
  const std::vector<std::string> paths = writeImages(2);
  ASSERT_NE(cache.addImage(paths[0]), nullptr);  // cached, used by no node
  engine::AutoreleasePool::instance().drain();   // as at the end of a frame
  engine::ImagePrefetch prefetch(paths);
  cache.removeUnusedTextures();  // as when the leaving scene is freed
  EXPECT_NE(cache.textureForKey(paths[0]), nullptr);
  prefetch.release();
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.textureForKey(paths[0]), nullptr);
}

TEST_F(ImagePrefetchTest, SoftwareCopiesLetTheFilesPixelsGoAndTheyComeBackOnDemand) {
  const std::string file = dir + "picture.png";
  writePng(file, 50, 20, 3);
  engine::Sprite* sprite = engine::Sprite::create(file);
  sprite->setPosition(100, 100);
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(sprite);
  stage.run(scene);
  engine::Texture* texture = sprite->getTexture();
  const std::vector<Uint8> before = pixelsOf(texture->surface());
  ASSERT_TRUE(stage.screenshot(dir + "shot.bmp"));
  SDL_Surface* shot = SDL_LoadBMP((dir + "shot.bmp").c_str());
  ASSERT_NE(shot, nullptr) << "screenshots ending in .bmp are BMP files";
  SDL_FreeSurface(shot);
  // The renderer holds the pixels now; asking the texture decodes the file again.
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_EQ(pixelsOf(texture->surface()), before);
}

// A test that forks (a fault in a child, a replay in a child) may follow one that decoded pictures
// in the same process: the fork copies the idle workers' waits but not the workers.
TEST(DecodeWorkers, AChildForkedAfterATestThatDecodedGetsWorkersOfItsOwn) {
  testing_support::TempDir dir;
  const std::string file = dir.path() + "picture.png";
  writePng(file, 64, 48, 5);
  {
    testing_support::StageHarness stage;
    engine::ImagePrefetch ahead({file});
    engine::DecodeQueue::instance().waitUntilIdle();
  }
  const testing_support::ChildOutcome child = testing_support::runInChild([&file] {
    alarm(10);  // a wait for a worker that is not there ends the child here
    std::shared_ptr<engine::DecodeJob> job = engine::DecodeQueue::instance().submit(file);
    engine::DecodeQueue::instance().waitUntilIdle();
    bool decodedHere = true;
    const engine::DecodedImage image = job->take(&decodedHere);
    return image.surface && !decodedHere ? 0 : 1;
  });
  EXPECT_TRUE(child.exitedWith(0)) << child.describe();
}

}  // namespace
