// Sound leases: preloads in the order given and unloads in the same order when the lease goes;
// two leases of one sound share its preload.
#include "engine/audio/SoundLease.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "tests/support/StageHarness.h"

namespace {

// Both constants hold full resource paths, the form in which they appear in the log lines compared
// below.
constexpr char kFly[] = "FlashCard/audio/fcCardFlyMusic.mp3";
constexpr char kSwipe[] = "FlashCard/audio/fcChangeCardMusic.mp3";

class SoundLeaseTest : public ::testing::Test {
 protected:
  testing_support::StageHarness stage;
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const std::string& line : stage.audioLog()) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test. Other audio calls in the stage's log are left out.
      if (line.rfind("preloadEffect", 0) == 0 || line.rfind("unloadEffect", 0) == 0) {
        out.push_back(line);
      }
    }
    return out;
  }
};

TEST_F(SoundLeaseTest, PreloadsInOrderAndUnloadsInTheSameOrderOnce) {
  {
    engine::SoundLease lease{kFly, kSwipe};
    // Released by hand, the lease is then destroyed at the end of the scope. The expected list has
    // one unload per sound, so the second release must do nothing.
    lease.release();
  }
  EXPECT_EQ(calls(),
            (std::vector<std::string>{
                std::string("preloadEffect ") + kFly, std::string("preloadEffect ") + kSwipe,
                std::string("unloadEffect ") + kFly, std::string("unloadEffect ") + kSwipe}));
}

TEST_F(SoundLeaseTest, ALeavingScreensLeaseKeepsTheSoundsTheArrivingOnePreloaded) {
  engine::SoundLease leaving{kFly, kSwipe};
  engine::SoundLease arriving{kSwipe};
  // The swipe sound was held twice and drops from 2 to 1, so it stays loaded. The fly sound had
  // one holder and is unloaded.
  leaving.release();
  EXPECT_EQ(engine::AudioEngine::instance().preloadCount(kSwipe), 1u);
  EXPECT_EQ(calls(), (std::vector<std::string>{std::string("preloadEffect ") + kFly,
                                               std::string("preloadEffect ") + kSwipe,
                                               std::string("unloadEffect ") + kFly}));
  arriving.release();
  EXPECT_EQ(engine::AudioEngine::instance().preloadCount(kSwipe), 0u);
  EXPECT_EQ(calls().back(), std::string("unloadEffect ") + kSwipe);
}

TEST_F(SoundLeaseTest, MovingPassesThePreloadsAndAssigningOverALeaseUnloadsItsOldSounds) {
  engine::SoundLease first{kFly};
  engine::SoundLease moved(std::move(first));
  // If moving had left the sound with the old lease too, this release would bring its count to 0.
  first.release();  // NOLINT: a moved-from lease is empty by contract
  EXPECT_EQ(engine::AudioEngine::instance().preloadCount(kFly), 1u);
  // The new lease preloads its sound before the assignment gives up the old one, so a sound named
  // by both would stay loaded throughout.
  moved = engine::SoundLease{kSwipe};
  EXPECT_EQ(engine::AudioEngine::instance().preloadCount(kFly), 0u);
  EXPECT_EQ(engine::AudioEngine::instance().preloadCount(kSwipe), 1u);
}

}  // namespace
