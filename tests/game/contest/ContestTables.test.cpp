// The contests' data tables: every tag of a contest is its own, every picture and frame a table
// names is in Resources/ or the contest's sheets, and both sides of every pair are filled in.
#include <set>
#include <string>
#include <vector>

#include "Classes/contest/big_small_data.h"
#include "Classes/contest/fat_thin_data.h"
#include "Classes/contest/tall_short_data.h"
#include "engine/data/Files.h"
#include "engine/scene/SheetLease.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/contest/ContestStage.h"

namespace contest_test {
namespace {

// insert() reports false for a tag already in the set. EXPECT lets the loop go on, so one run
// names all the clashes.
void expectUnique(const std::vector<int>& tags, const char* contest) {
  std::set<int> seen;
  for (int tag : tags)
    EXPECT_TRUE(seen.insert(tag).second) << contest << " uses tag " << tag << " twice";
}

void expectFile(const std::string& path) {
  EXPECT_TRUE(engine::Files::instance().exists(path)) << path;
}

// Asks the frame cache, not the disk, so the test must hold leases on the contest's sheets before
// calling this.
void expectFrame(const std::string& name) {
  EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSpriteFrame(name)) << name;
}

TEST_F(ContestTest, TallShortTablesNameTheirOwnTagsAndPresentPictures) {
  // These three tags are written out by hand; the others are gathered from the tables below, so
  // that a clash between the two groups shows as well.
  std::vector<int> tags = {91, 3, 4};  // board, the curtain between rounds
  for (const contest::BarButton& button : tall_short::kSwitchBar) {
    tags.push_back(button.tag);
    expectFile(button.image);
  }
  expectFile(tall_short::kBackButton.image);
  // kSides and kWords are parallel tables: index 0 is the left side and 1 the right in both.
  for (int side = 0; side < 2; ++side) {
    tags.push_back(tall_short::kSides[side].promptTag);
    tags.push_back(tall_short::kWords[side].tag);
    expectFile(std::string("CompeteGame/image/") + tall_short::kWords[side].tallWord);
    expectFile(std::string("CompeteGame/image/") + tall_short::kWords[side].shortWord);
  }
  expectUnique(tags, "tall/short");
  // The growth rows cover every step from 0 to 25 once, in order.
  int next = 0;
  // Each row must start right after the one before: a row that ends at step 11 sets next to 12. A
  // gap, an overlap or a swapped pair of rows therefore fails here.
  for (int i = 0; i < tall_short::kGrowthRows; ++i) {
    EXPECT_EQ(tall_short::kGrowth[i].fromStep, next);
    next = tall_short::kGrowth[i].toStep + 1;
  }
  // The last row has to end at step 25, which leaves next at 26.
  EXPECT_EQ(next, 26);
  // Pictures 1 and 2 are the growing tree; 3 to 5 are the full-grown ones a round draws from.
  for (int tree = 1; tree <= 5; ++tree) {
    expectFile("CompeteGame/image/s22tree" + std::to_string(tree) + "-ipad.png");
  }
}

TEST_F(ContestTest, BigSmallTablesNameTheirOwnTagsAndPresentFrames) {
  // The leases live in a local array, so the sheets' frames stay available until the test ends.
  // Word frames, characters and balloons are all looked up through them.
  engine::SheetLease sheets[] = {
      engine::SheetLease("CompeteGame/image/s22Bigch1ch2Pics-ipad.plist"),
      engine::SheetLease("CompeteGame/image/s22Bigch3Pics-ipad.plist"),
      engine::SheetLease("CompeteGame/image/s22BigPics-ipad.plist")};
  std::vector<int> tags = {13, 14};  // board, curtain
  for (const contest::BarButton& button : big_small::kSwitchBar) {
    tags.push_back(button.tag);
    expectFile(button.image);
  }
  for (const big_small::SideTags& side : big_small::kSides) {
    // Both sides' five tags go into one list, so a tag shared between left and right is caught
    // too.
    tags.insert(tags.end(), {side.bunch, side.child, side.balloon, side.prompt, side.word});
    expectFrame(side.bigWord);
    expectFrame(side.smallWord);
  }
  expectUnique(tags, "big/small");
  for (int set = 0; set < big_small::kCharacterSets; ++set) {
    for (const char* side : {"left", "right"}) {
      for (int frame = 1; frame <= 3; ++frame) {
        // Sets count from 0 in the tables but from 1 in the frame names: set 0, left, frame 1
        // gives "s22BSch1left1.png".
        expectFrame("s22BSch" + std::to_string(set + 1) + side + std::to_string(frame) + ".png");
      }
    }
    expectFrame(big_small::kSets[set][0].balloon);
    expectFrame(big_small::kSets[set][1].balloon);
    expectFile(big_small::kBursts[set]);
  }
  expectFrame("s22bubbles.png");
  expectFrame("s22bee1.png");
  expectFrame("s22bee2.png");
}

TEST_F(ContestTest, FatThinTablesNameTheirOwnTagsAndPresentFrames) {
  engine::SheetLease sheets[] = {engine::SheetLease("CompeteGame/image/s22ch1Pics-ipad.plist"),
                                 engine::SheetLease("CompeteGame/image/s22ch2Pics-ipad.plist"),
                                 engine::SheetLease("CompeteGame/image/s22ch3Pics-ipad.plist"),
                                 engine::SheetLease("CompeteGame/image/s22fatPics-ipad.plist")};
  // Dishes 1 to 6, the board 13 and the sign 18 are not taken from kSides, so they are listed here
  // to be compared with the mouse and word tags.
  std::vector<int> tags = {1, 2, 3, 4, 5, 6, 13, 18};  // dishes, board, sign
  for (const fat_thin::SideLayout& side : fat_thin::kSides) {
    tags.insert(tags.end(), {side.mouseTag, side.fatWordTag, side.thinWordTag});
    expectFrame(side.fatWord);
    expectFrame(side.thinWord);
    for (int set = 1; set <= fat_thin::kCharacterSets; ++set) {
      // The stem joins set and side, as in "s22ch1.1" for the left mouse of set 1. With the looks
      // below it gives "s22ch1.1.png" at rest and "s22ch1.1eat1.png" while eating.
      const std::string stem = "s22ch" + std::to_string(set) + "." + side.mouseSide;
      for (const char* look :
           {".png", "eat1.png", "eat2.png", "eat3.png", "fat1.png", "fat3.png"}) {
        expectFrame(stem + look);
      }
    }
  }
  expectUnique(tags, "fat/thin");
  for (int dish = 1; dish <= fat_thin::kDishes; ++dish) {
    expectFrame("s22dfeed" + std::to_string(dish) + ".png");
  }
  // The switch buttons are separate image files, so they are checked on disk and not in the
  // sheets.
  for (const contest::BarButton& button : fat_thin::kSwitchBar) expectFile(button.image);
}

}  // namespace
}  // namespace contest_test
