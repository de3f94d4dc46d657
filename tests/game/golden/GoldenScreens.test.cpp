// What the child sees, guarded by golden images: each screen is drawn by the software renderer
// at a fixed time, shrunk 4x (so tiny anti-aliasing differences average out) and compared with a
// tolerance. OPPOSITES_UPDATE_GOLDEN=1 rewrites the goldens instead of comparing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/contest/TallShortLayer.h"
#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"
#include "Classes/listen/ListenGameScene.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/seabeach/TreeAndSandLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/scene/Node.h"
#include "tests/support/SeaBeachPlay.h"
#include "tests/support/StageHarness.h"

namespace {

constexpr int kShrink = 4;
constexpr double kMeanTolerance = 2.0;  // mean absolute difference per channel, 0-255
constexpr double kPixelTolerance = 40;  // a shrunk pixel this far off in any channel is "changed"
constexpr double kChangedShare = 0.01;  // share of changed pixels allowed

SDL_Surface* shrink(SDL_Surface* full) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(full, SDL_PIXELFORMAT_RGB24, 0);
  const int w = rgb->w / kShrink, h = rgb->h / kShrink;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < kShrink; ++dy) {
          const auto* row =
              static_cast<const Uint8*>(rgb->pixels) + (y * kShrink + dy) * rgb->pitch;
          for (int dx = 0; dx < kShrink; ++dx) sum += row[(x * kShrink + dx) * 3 + c];
        }
        static_cast<Uint8*>(out->pixels)[y * out->pitch + x * 3 + c] =
            static_cast<Uint8>(sum / (kShrink * kShrink));
      }
    }
  }
  SDL_FreeSurface(rgb);
  return out;
}

struct Screen {
  const char* name;
  std::function<engine::Scene*()> build;
  double seconds;  // running time before the picture is taken (after `play`)
  std::function<void(testing_support::StageHarness&)> play = nullptr;  // what the child does first
};

// The sea and beach screen: the shells, corals and fish dragged onto their outlines in order.
void playToTheFirstBeachLevel(testing_support::StageHarness& stage) {
  EXPECT_EQ(testing_support::sortThings(stage, 20), 0) << "a thing that never came to rest";
}

// Starts the listen game with layout 2 (by the clock's draw) and answers levels 1-3 right; level
// 4 is being built as this returns.
void playListenToLevelFour(testing_support::StageHarness& stage) {
  stage.setWallClock(1767225600);  // srand48 with it, lrand48() % 3 gives 1
  stage.tap(1045, 205);
  const struct {
    double handAfter;
    std::vector<engine::Vec2> taps;
  } kLevels[] = {{4.0, {{440, 600}}},
                 {7.5, {{440, 600}, {840, 300}}},
                 {10.0, {{440, 600}, {840, 300}, {840, 600}}}};
  for (const auto& level : kLevels) {
    stage.advance(level.handAfter + 0.1);
    for (engine::Vec2 p : level.taps) stage.tap(p);
  }
  stage.advance(2.8);
}

void celebrateListen(testing_support::StageHarness& stage) {
  if (auto* game = dynamic_cast<ListenGameScene*>(stage.layer())) game->win();
}

void tapTimes(testing_support::StageHarness& stage, engine::Vec2 at, int times) {
  for (int i = 0; i < times; ++i) stage.tap(at);
}

// Each contest mid-round once its first curtain has gone, every random draw answering 0.
void tallShortMidRound(testing_support::StageHarness& stage) {
  stage.advance(1.1);
  tapTimes(stage, {450, 676}, 10);
  tapTimes(stage, {834, 676}, 4);
}
void bigSmallMidRound(testing_support::StageHarness& stage) {
  stage.advance(3.1);
  tapTimes(stage, stage.centreOf(stage.find({5})), 6);
  tapTimes(stage, stage.centreOf(stage.find({6})), 3);
}
void fatThinMidRound(testing_support::StageHarness& stage) {
  stage.advance(1.6);
  tapTimes(stage, {161, 237}, 3);
  tapTimes(stage, {926, 225}, 2);
}

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

class GoldenScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(GoldenScreens, MatchTheirGoldenPicture) {
  const Screen& screen = GetParam();
  testing_support::StageHarness stage;
  stage.run(screen.build());
  if (screen.play) screen.play(stage);
  stage.advance(screen.seconds);
  const std::string shotPath = stage.writablePath() + "shot.png";
  ASSERT_TRUE(stage.screenshot(shotPath));
  SDL_Surface* full = IMG_Load(shotPath.c_str());
  ASSERT_NE(full, nullptr);
  SDL_Surface* actual = shrink(full);
  SDL_FreeSurface(full);

  const std::string goldenPath =
      std::string(OPPOSITES_SOURCE_DIR) + "/tests/fixtures/golden/" + screen.name + ".png";
  const char* update = std::getenv("OPPOSITES_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_EQ(IMG_SavePNG(actual, goldenPath.c_str()), 0);
    SDL_FreeSurface(actual);
    GTEST_SKIP() << "golden rewritten: " << goldenPath;
  }
  SDL_Surface* loaded = IMG_Load(goldenPath.c_str());
  ASSERT_NE(loaded, nullptr) << "no golden " << goldenPath
                             << " (OPPOSITES_UPDATE_GOLDEN=1 writes it)";
  SDL_Surface* golden = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(golden->w, actual->w);
  ASSERT_EQ(golden->h, actual->h);

  double total = 0;
  long changed = 0;
  for (int y = 0; y < actual->h; ++y) {
    const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
    const auto* g = static_cast<const Uint8*>(golden->pixels) + y * golden->pitch;
    for (int x = 0; x < actual->w; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(a[x * 3 + c] - g[x * 3 + c]);
        total += d;
        worst = std::max(worst, d);
      }
      if (worst > kPixelTolerance) ++changed;
    }
  }
  const double pixels = static_cast<double>(actual->w) * actual->h;
  EXPECT_LE(total / (pixels * 3), kMeanTolerance) << screen.name;
  EXPECT_LE(changed / pixels, kChangedShare) << screen.name;
  SDL_FreeSurface(golden);
  SDL_FreeSurface(actual);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoldenScreens,
    ::testing::Values(
        Screen{"loading", [] { return LoadingLayer::initWithTargetLayer(kTargetMainMenu); }, 0.3},
        Screen{"main_menu", &VXMainScene::scene, 2.0},
        Screen{"flashcards_page0", &BigAndSmallFlashcardLayer::scene, 2.0},
        // The crabs in, the wave gone again.
        Screen{"seabeach_first_beach_level", &TreeAndSandLayer::scene, 5.0,
               &playToTheFirstBeachLevel},
        // The ear is up and the first picture lit and named.
        Screen{"listen_level4", &ListenGameScene::scene, 3.5, &playListenToLevelFour},
        Screen{"listen_celebration", &ListenGameScene::scene, 1.0, &celebrateListen},
        Screen{"tall_short_mid_round", &TallShortLayer::scene, 3.0, &tallShortMidRound},
        Screen{"big_small_mid_round", &BigSmallLayer::scene, 2.0, &bigSmallMidRound},
        Screen{"fat_thin_mid_round", &FatThinLayer::scene, 0.2, &fatThinMidRound}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
