// Every file the manifest lists is under Resources/ and loads through the engine's own loaders
// (images, property lists, particle files) or SDL_mixer (sounds); nothing else is there.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/support/LogCapture.h"

namespace resource_check {
namespace {

namespace fs = std::filesystem;

// Walks the manifest's file list once per test, picks entries by kind and hands each to the loader
// that has to cope with it, while one test goes the other way, from the directory tree back to the
// list. The base fixture stops a test early when the manifest could not be read and fixes the root
// that full() prepends. Images come from the shared Art cache, so their decode log can still be
// quoted after the first load. The sound fixture adds an open mixer device, whose output format is
// needed to turn decoded bytes into seconds.
const std::set<std::string> kKinds = {"image",     "sheet", "sheet-texture",
                                      "particles", "sound", "data"};

// The keys the engine reads from a particle file; any other key is silently ignored.
// clang-format off
const std::set<std::string> kParticleKeys = {
    "texture", "maxParticles", "duration", "emissionRate", "lifespan", "lifespanVariance", "angle",
    "angleVariance", "speed", "speedVariance", "gravityX", "gravityY", "sourcePositionVarianceX",
    "sourcePositionVarianceY", "startSize", "startSizeVariance", "endSize", "startColorRed",
    "startColorGreen", "startColorBlue", "startColorAlpha", "endColorRed", "endColorGreen",
    "endColorBlue", "endColorAlpha", "rotationStart", "rotationEnd", "additive"};
// clang-format on

std::string joined(const std::vector<std::string>& lines) {
  // Each entry begins with its own line break and indent, so the list hangs below the message it
  // is appended to; an empty list adds nothing.
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

class ResourceFiles : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests can loop over the files
  // without asking again whether the manifest was read.
  void SetUp() override {
    ASSERT_EQ(manifest().error, "");
    root_ = resourceRoot();
  }
  // Plain concatenation is enough because the root ends with '/'.
  std::string full(const std::string& path) const { return root_ + path; }

  std::string root_;
};

TEST_F(ResourceFiles, EveryListedFileIsThereWithItsRecordedSize) {
  std::set<std::string> seen;
  for (const ManifestFile& f : manifest().files) {
    // insert() reports false in second when the path was already in the set, which is how a
    // duplicate entry shows.
    EXPECT_TRUE(seen.insert(f.path).second) << "the manifest lists " << f.path << " twice";
    EXPECT_TRUE(kKinds.count(f.kind)) << f.path << ": unknown kind " << f.kind;
    // The overload with an error code reports a missing file instead of throwing, so the loop goes
    // on and names all the missing ones in one run.
    std::error_code error;
    const auto bytes = fs::file_size(full(f.path), error);
    if (error) {
      ADD_FAILURE() << "missing file Resources/" << f.path;
      continue;
    }
    EXPECT_EQ(bytes, f.bytes) << "Resources/" << f.path
                              << " differs from the manifest; run `make assets`";
  }
}

TEST_F(ResourceFiles, NothingUnderResourcesIsLeftOutOfTheManifest) {
  std::set<std::string> listed;
  for (const ManifestFile& f : manifest().files) listed.insert(f.path);
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (!entry.is_regular_file()) continue;
    // Made relative and written with forward slashes on every platform, so that it compares equal
    // to the manifest's paths.
    const std::string rel = fs::relative(entry.path(), root_).generic_string();
    EXPECT_TRUE(listed.count(rel)) << "Resources/" << rel << " is not in assets/manifest";
  }
}

TEST_F(ResourceFiles, EveryImageDecodesAtItsRecordedSize) {
  int images = 0;
  for (const ManifestFile& f : manifest().files) {
    if (f.kind != "image" && f.kind != "sheet-texture") continue;
    ++images;
    engine::Texture* texture = Art::instance().image(f.path);
    if (!texture) {
      ADD_FAILURE() << f.path << " does not decode:" << joined(Art::instance().imageLog(f.path));
      continue;
    }
    EXPECT_EQ(texture->pixelsWide(), f.width) << f.path;
    EXPECT_EQ(texture->pixelsHigh(), f.height) << f.path;
  }
  // A loop that finds no entry of its kind would pass without checking anything; the count rules
  // that out.
  EXPECT_GT(images, 0);
}

TEST_F(ResourceFiles, EveryDataFileParsesAsAPropertyList) {
  for (const ManifestFile& f : manifest().files) {
    if (f.kind != "data") continue;
    // A fresh capture for each file keeps the failure message to the lines this file caused.
    testing_support::LogCapture log;
    std::optional<engine::Value> plist = engine::readPlistFile(full(f.path));
    EXPECT_TRUE(plist && plist->isDict()) << f.path << joined(log.lines());
  }
}

TEST_F(ResourceFiles, EveryParticleFileMakesAnEmitterWithItsOwnTexture) {
  int files = 0;
  for (const ManifestFile& f : manifest().files) {
    if (f.kind != "particles") continue;
    ++files;
    std::optional<engine::Value> plist = engine::readPlistFile(full(f.path));
    // Fatal, as the lines below dereference the property list; the files after a broken one are
    // not looked at.
    ASSERT_TRUE(plist && plist->isDict()) << f.path;
    for (const auto& entry : plist->asDict()) {
      EXPECT_TRUE(kParticleKeys.count(entry.first))
          << f.path << ": key " << entry.first << " is not one the engine reads";
    }
    EXPECT_FALSE((*plist)["texture"].asString().empty())
        << f.path << " names no texture and would show white squares";
    // Captures the lines logged from here until the emitter's reference has been let go. The inner
    // block ends before the lines are compared, so a complaint during teardown counts too, and a
    // single line of any sort fails the file.
    testing_support::LogCapture log;
    {
      engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create(f.path));
      ASSERT_TRUE(system) << f.path;
      engine::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>()) << f.path;
  }
  EXPECT_GT(files, 0);
}

// Sounds are played as effects (Mix_LoadWAV) and as music (Mix_LoadMUS): each must load both ways.
class ResourceSounds : public ResourceFiles {
 protected:
  void SetUp() override {
    ResourceFiles::SetUp();
    // Has to come before the device is opened, since SDL picks its driver then. The last argument
    // 0 leaves a value already in the environment alone.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // decoding needs no sound card; ctest sets it already
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024), 0)
        << "no audio device (" << Mix_GetError() << "); the tests run with SDL_AUDIODRIVER=dummy";
    opened_ = true;
    // Mix_LoadWAV converts samples to the format of the open device, so secondsOf() needs what the
    // device really uses, not what was asked for.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
  }
  // Runs even when SetUp() failed, hence the flag: the device is closed only if this fixture
  // opened it.
  void TearDown() override {
    if (opened_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Length from the converted sample data. With 16-bit stereo a frame takes 16 / 8 * 2 = 4 bytes,
  // so at 44100 Hz a chunk of 176400 bytes lasts one second.
  double secondsOf(const Mix_Chunk* chunk) const {
    const double bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8.0 * channels_;
    return chunk->alen / bytesPerFrame / frequency_;
  }

  bool opened_ = false;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
};

TEST_F(ResourceSounds, EverySoundLoadsAsAnEffectAndAsMusicAtItsRecordedLength) {
  int sounds = 0;
  for (const ManifestFile& f : manifest().files) {
    if (f.kind != "sound") continue;
    ++sounds;
    // The tolerance grows with the length: 0.12 s for a sound of one second, 0.3 s for one of ten.
    if (Mix_Chunk* chunk = Mix_LoadWAV(full(f.path).c_str())) {
      // Decoders pad or trim a few milliseconds; a cut-off or stale file is far off.
      EXPECT_NEAR(secondsOf(chunk), f.seconds, 0.1 + 0.02 * f.seconds) << f.path;
      Mix_FreeChunk(chunk);
    } else {
      ADD_FAILURE() << f.path << " does not load as an effect: " << Mix_GetError();
    }
    // Only whether it loads matters here; the length was compared on the effect above.
    if (Mix_Music* music = Mix_LoadMUS(full(f.path).c_str())) {
      Mix_FreeMusic(music);
    } else {
      ADD_FAILURE() << f.path << " does not load as music: " << Mix_GetError();
    }
  }
  EXPECT_GT(sounds, 0);
}

}  // namespace
}  // namespace resource_check
