// What the voices say matches what the child sees and can be taken in at once: the listen game's
// introduction names the button its card shows, and the balloon contest's introduction, heard
// again after every curtain, is short and tells each player whom to tap.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/resources/ResourceIndex.h"

namespace resource_check {
namespace {

const std::string kLines = std::string(OPPOSITES_SOURCE_DIR) + "/assets/sounds/lines.tsv";
constexpr double kLongestRepeatedIntro = 6.0;  // seconds

// The English text of `path` in the spoken lines' table (path, voice, text).
std::string englishOf(const std::string& path) {
  std::ifstream in(kLines);
  std::string row;
  while (std::getline(in, row)) {
    std::istringstream cells(row);
    std::string p, voice, text;
    if (std::getline(cells, p, '\t') && std::getline(cells, voice, '\t') &&
        std::getline(cells, text) && p == path && voice.rfind("en-", 0) == 0) {
      return text;
    }
  }
  return "";
}

bool says(const std::string& text, const std::string& word) {
  return text.find(word) != std::string::npos;
}

TEST(SpokenLines, ListenIntroductionNamesTheButtonItsCardShows) {
  const std::string intro = englishOf("ListenGame/mp3/s23intro.ogg");
  ASSERT_FALSE(intro.empty()) << kLines;
  EXPECT_TRUE(says(intro, "OK")) << intro;  // the card and its button say OK
  EXPECT_FALSE(says(intro, "start") || says(intro, "Start")) << intro;
}

TEST(SpokenLines, BalloonIntroductionIsShortAndSaysWhomEachPlayerTaps) {
  const std::string intro = englishOf("CompeteGame/audio/s22bigintro.mp3");
  ASSERT_FALSE(intro.empty()) << kLines;
  // With two players "your friend" is the other player's child.
  EXPECT_FALSE(says(intro, "friend")) << intro;
  const ManifestFile* f = manifest().file("CompeteGame/audio/s22bigintro.mp3");
  ASSERT_TRUE(f);
  EXPECT_LE(f->seconds, kLongestRepeatedIntro) << "heard after every curtain";
}

}  // namespace
}  // namespace resource_check
