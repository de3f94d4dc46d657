// Every sprite sheet loads into the engine's frame cache and holds the frames the manifest
// records for it, at their recorded pixel sizes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/resources/ResourceIndex.h"

namespace resource_check {
namespace {

// Checks the manifest against the sheets the art cache returns, in both directions: sheet files
// must load as recorded, recorded frames must exist at their size, and loaded frames must be
// recorded under one sheet. The tests share the manifest and the Art singleton, and start only
// once the manifest has read without error. folderOf keeps the trailing slash, so "a/b.plist"
// gives "a/" and a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

class SheetFrames : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body; otherwise empty manifest lists would let some loops
  // pass without checking anything.
  void SetUp() override { ASSERT_EQ(manifest().error, ""); }
};

TEST_F(SheetFrames, EverySheetLoadsQuietlyWithItsRecordedTexture) {
  int sheets = 0;
  for (const ManifestFile& f : manifest().files) {
    if (f.kind != "sheet") continue;
    ++sheets;
    const LoadedSheet& sheet = Art::instance().sheet(f.path);
    EXPECT_TRUE(sheet.loaded) << f.path << " does not load";
    for (const std::string& line : sheet.logLines) ADD_FAILURE() << f.path << ": " << line;
    // The sheet's texture name is relative to the sheet's own folder, while the manifest records
    // the folder too.
    EXPECT_EQ(folderOf(f.path) + sheet.textureName, f.texture) << f.path;
    EXPECT_EQ(static_cast<int>(sheet.frameNames.size()), f.frames) << f.path;
    EXPECT_EQ(sheet.frames.size(), sheet.frameNames.size())
        << f.path << ": the frame cache did not take every frame";
  }
  EXPECT_GT(sheets, 0);
}

TEST_F(SheetFrames, EveryRecordedFrameIsInItsSheetAtItsRecordedSize) {
  for (const ManifestFrame& recorded : manifest().frames) {
    const LoadedSheet& sheet = Art::instance().sheet(recorded.sheet);
    auto frame = sheet.frames.find(recorded.name);
    if (frame == sheet.frames.end()) {
      ADD_FAILURE() << recorded.sheet << ": no frame " << recorded.name;
      continue;
    }
    EXPECT_EQ(frame->second.width(), recorded.width) << recorded.sheet << " " << recorded.name;
    EXPECT_EQ(frame->second.height(), recorded.height) << recorded.sheet << " " << recorded.name;
  }
}

TEST_F(SheetFrames, EveryFrameOfASheetIsRecordedAndNoNameIsInTwoSheets) {
  std::set<std::pair<std::string, std::string>> recorded;
  // Keyed by sheet and name together, so a frame recorded under another sheet does not count.
  for (const ManifestFrame& f : manifest().frames) recorded.insert({f.sheet, f.name});
  std::map<std::string, std::string> sheetOfName;
  for (const ManifestFile& f : manifest().files) {
    if (f.kind != "sheet") continue;
    for (const std::string& name : Art::instance().sheet(f.path).frameNames) {
      EXPECT_TRUE(recorded.count({f.path, name}))
          << f.path << ": frame " << name << " is not in the manifest";
      // emplace leaves an existing entry alone, so on a repeat first still names the earlier sheet
      // for the message.
      auto [first, added] = sheetOfName.emplace(name, f.path);
      // The frame cache keeps one frame per name: whichever sheet loads last wins.
      EXPECT_TRUE(added) << "frame " << name << " is in " << first->second << " and " << f.path;
    }
  }
}

}  // namespace
}  // namespace resource_check
