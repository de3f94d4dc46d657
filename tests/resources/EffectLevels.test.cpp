// Every sound effect is heard: decoded as the game plays it, its swing around the middle is loud
// enough and its middle is at zero. A recipe that makes a flat line instead of a tone shows up as
// a large DC offset and a small swing, however loud its peaks look.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/resources/ResourceIndex.h"

namespace resource_check {
namespace {

constexpr char kEffectsBuilder[] = "sounds/effects";
// The effects are levelled to -16..-21 dBFS and the sea bed to -26; the wrong-drop sound that
// came out as an offset swung about 30 dB under its neighbours.
constexpr double kQuietestSwingDb = -30;
constexpr double kLargestOffset = 0.005;  // of full scale, about -46 dBFS

struct Level {
  double offset = 0;   // mean sample, of full scale
  double swingDb = 0;  // RMS around that mean, dBFS
};

class EffectLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(manifest().error, "");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    opened_ = true;
  }
  void TearDown() override {
    if (opened_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static bool measure(const std::string& path, Level* level) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return false;
    const size_t count = chunk->alen / sizeof(int16_t);
    std::vector<int16_t> samples(count);
    std::memcpy(samples.data(), chunk->abuf, count * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    if (count == 0) return false;
    double sum = 0, squares = 0;
    for (int16_t s : samples) {
      const double v = s / 32768.0;
      sum += v;
      squares += v * v;
    }
    level->offset = sum / count;
    const double variance = squares / count - level->offset * level->offset;
    level->swingDb = variance > 0 ? 10 * std::log10(variance) : -200;
    return true;
  }

  bool opened_ = false;
};

TEST_F(EffectLevels, EveryEffectSwingsAudiblyAroundZero) {
  int effects = 0;
  for (const ManifestFile& f : manifest().files) {
    if (f.kind != "sound" || f.by != kEffectsBuilder) continue;
    ++effects;
    Level level;
    ASSERT_TRUE(measure(resourceRoot() + f.path, &level)) << f.path << ": " << Mix_GetError();
    EXPECT_LE(std::fabs(level.offset), kLargestOffset)
        << f.path << " sits off centre by " << level.offset << " of full scale";
    EXPECT_GE(level.swingDb, kQuietestSwingDb)
        << f.path << " swings only " << level.swingDb << " dBFS: hardly heard";
  }
  EXPECT_GT(effects, 20) << "no effects found under " << kEffectsBuilder;
}

}  // namespace
}  // namespace resource_check
