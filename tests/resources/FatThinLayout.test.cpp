// The fat/thin contest's art against its places: dishes a finger can hit, bites that land on
// their mouse, a table that hides the mice's feet, and doors that close over the whole stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/resources/ContestPlaces.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// Tests the measured sizes and pixels of the contest's pictures against tables of places copied
// from the screen. The fixture holds the art lookup, and each test turns sizes into boxes at those
// places, then asks whether they overlap, contain a point, cover the stage or lie off it. Sides
// are numbered 1 for left and 2 for right, both in the frame names and when choosing a place. The
// table's top edge links two tests: it must hide the mice's lower edges, and it bounds what counts
// as visible when the fat and thin looks are compared.
struct MouseSet {
  int set;
  Point left, right;
};
const MouseSet kMice[] = {
    {1, {318, 476}, {924, 469}},
    {2, {331, 476}, {887, 469}},
    {3, {331, 476}, {908, 469}},
};
// Subtracted from y, which grows upward: the left mouse of set 1 goes from 476 to 444.
constexpr double kEatingDrop = 32;  // the mice sit this much lower while a round runs
// Indexed by side - 1, and shared by the three sets, so each set's mouse must reach the same
// point.
const Point kBiteLands[] = {{330, 390}, {910, 390}};  // left, right

const std::string kTable = "CompeteGame/image/s22fatbg2-ipad.png";
constexpr Point kTableAt{645, 187};
constexpr double kTableScaleX = 1.3;

const std::string kDoor = "CompeteGame/image/s24door-ipad.png";
constexpr double kDoorScaleX = 2.5, kDoorScaleY = 2;
constexpr Point kLeftDoorClosed{320, 384}, kRightDoorClosed{960, 384};
// Each door travels 1024 sideways from its closed place: 320 to -704 and 960 to 1984.
constexpr Point kLeftDoorOpen{-704, 384}, kRightDoorOpen{1984, 384};

struct SlidingWord {
  const char* frame;
  Point from, to;
};
const SlidingWord kWords[] = {
    {"s22fatleft.png", {-124, 465}, {76, 465}},
    {"s22thinleft.png", {-124, 465}, {76, 465}},
    {"s22fatright.png", {1407, 465}, {1207, 465}},
    {"s22thinright.png", {1407, 465}, {1207, 465}},
};

// Every look of one mouse: at rest, eating, fat, thin.
std::vector<std::string> looks(int set, int side) {
  const std::string base = "s22ch" + std::to_string(set) + "." + std::to_string(side);
  // The resting frame must stay first, because the tests take element 0 as the mouse's reference
  // picture. Despite its name, fat1 is the thin look and fat3 the fat one.
  return {base + ".png",     base + "eat1.png", base + "eat2.png",
          base + "eat3.png", base + "fat1.png", base + "fat3.png"};
}

class FatThinLayout : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no lookup object is carried from one test to
  // the next.
  ScreenArt art{"fat/thin contest", kFatThinSheets};
};

TEST_F(FatThinLayout, DishesAreFingerSizedAndApart) {
  std::vector<std::pair<int, Box>> dishes;
  for (int i = 1; i <= 6; ++i) {
    const std::string frame = "s22dfeed" + std::to_string(i) + ".png";
    std::optional<engine::Size> size = art.size(frame);
    if (!size) continue;
    // The shorter side decides, so a wide but flat dish still fails.
    EXPECT_GE(std::min(size->width, size->height), kMinFinger) << frame << " " << str(*size);
    // The dish number travels with its box, since a skipped dish would shift the positions in the
    // vector.
    dishes.push_back({i, boxAt(kDishes[i - 1], *size)});
  }
  for (size_t i = 0; i < dishes.size(); ++i) {
    // Starting at i + 1 compares each pair once and no dish with itself: 15 pairs for six dishes.
    for (size_t j = i + 1; j < dishes.size(); ++j) {
      EXPECT_FALSE(overlap(dishes[i].second, dishes[j].second))
          << "dishes " << dishes[i].first << " and " << dishes[j].first << " overlap";
    }
  }
}

TEST_F(FatThinLayout, EveryLookOfAMouseIsOneSizeAndItsBitesLandOnIt) {
  for (const MouseSet& m : kMice) {
    for (int side : {1, 2}) {
      const std::vector<std::string> frames = looks(m.set, side);
      // With the looks all one size, the box worked out below from the resting frame holds for the
      // eating frames too.
      expectSameSize(art, frames, "fat/thin mouse " + frames[0]);
      std::optional<engine::Size> size = art.size(frames[0]);
      if (!size) continue;
      const Point at = side == 1 ? m.left : m.right;
      // Bites come while a round runs, so the lowered place counts. For set 1 on the left the
      // centre is (318, 444), and the bite at (330, 390) is 12 to the right of it and 54 below.
      const Box eating = boxAt({at.x, at.y - kEatingDrop}, *size);
      EXPECT_TRUE(contains(eating, kBiteLands[side - 1]))
          << frames[0] << " at " << str(eating) << ": its bite lands at "
          << str(kBiteLands[side - 1]) << ", off the mouse";
    }
  }
}

TEST_F(FatThinLayout, TableSpansTheStageAndHidesTheMiceFeet) {
  std::optional<engine::Size> tableSize = art.size(kTable);
  // A fatal check, because the size is dereferenced on the next line.
  ASSERT_TRUE(tableSize);
  // The table is stretched in width only, so its top edge comes from the unscaled height.
  const Box table = boxAt(kTableAt, *tableSize, kTableScaleX, 1);
  EXPECT_TRUE(table.x0 <= 0 && table.x1 >= kStage.x1)
      << "the table " << str(table) << " does not span the stage";
  for (const MouseSet& m : kMice) {
    for (int side : {1, 2}) {
      const std::string frame = looks(m.set, side)[0];
      std::optional<engine::Size> size = art.size(frame);
      if (!size) continue;
      const Point at = side == 1 ? m.left : m.right;
      // The resting place is the stricter one: without the drop the lower edge is 32 higher and
      // nearer to showing above the table.
      for (double drop : {0.0, kEatingDrop}) {
        const double lowerEdge = at.y - drop - size->height / 2;
        EXPECT_LE(lowerEdge, table.y1) << frame << " lowered " << drop << ": its lower edge "
                                       << lowerEdge << " shows above the table " << table.y1;
      }
    }
  }
}

TEST_F(FatThinLayout, DoorsCloseOverTheWholeStageAndOpenOutOfSight) {
  std::optional<Picture> door = art.get(kDoor);
  ASSERT_TRUE(door);
  std::optional<Point> bare =
      firstBarePoint({{*door, kLeftDoorClosed, kDoorScaleX, kDoorScaleY, true, false},
                      {*door, kRightDoorClosed, kDoorScaleX, kDoorScaleY}});
  // The message is built only when the check fails, which is when bare holds a point, so
  // dereferencing it here is valid.
  EXPECT_FALSE(bare) << "the closed doors leave " << str(*bare) << " bare";
  EXPECT_TRUE(offStage(boxAt(kLeftDoorOpen, door->rect.size, kDoorScaleX, kDoorScaleY)) &&
              offStage(boxAt(kRightDoorOpen, door->rect.size, kDoorScaleX, kDoorScaleY)))
      << "an open door shows";
}

TEST_F(FatThinLayout, ResultWordsSlideInFromOffTheStage) {
  for (const SlidingWord& w : kWords) {
    std::optional<engine::Size> size = art.size(w.frame);
    if (!size) continue;
    EXPECT_TRUE(inside(boxAt(w.to, *size), kStage)) << w.frame << " leaves the stage";
    EXPECT_TRUE(offStage(boxAt(w.from, *size))) << w.frame << " shows before it slides in";
  }
}

// Width of what shows of a look above the table's top edge while the mice sit lowered.
double widthAboveTable(const Picture& p, double mouseY, double tableTop) {
  // Rows count down from the top of the picture, and mouseY is its centre. A picture 400 high at
  // 444 over a table top at 300 shows 200 + 144 = 344 rows. The loop caps this at the picture's
  // height, and a negative count reads no row.
  const int rows = static_cast<int>(p.height() / 2 + (mouseY - tableTop));
  // Starting values that cross over, so a picture with no opaque pixel in view ends with u1 < u0
  // and gives 0.
  int u0 = static_cast<int>(p.width()), u1 = -1;
  for (int v = 0; v < std::min(rows, static_cast<int>(p.height())); ++v) {
    for (int u = 0; u < static_cast<int>(p.width()); ++u) {
      if (p.alphaAt(u, v) > 128) {
        u0 = std::min(u0, u);
        u1 = std::max(u1, u);
      }
    }
  }
  // Both end columns count, so 10 to 19 is 10 wide. This is the span over all visible rows
  // together, gaps included, not the widest single row.
  return u1 >= u0 ? u1 - u0 + 1 : 0;
}

TEST_F(FatThinLayout, FatLookIsFarWiderThanTheThinOneWhereTheTableLetsThemShow) {
  std::optional<engine::Size> tableSize = art.size(kTable);
  ASSERT_TRUE(tableSize);
  const double tableTop = boxAt(kTableAt, *tableSize, kTableScaleX, 1).y1;
  for (const MouseSet& m : kMice) {
    for (int side : {1, 2}) {
      const std::string base = "s22ch" + std::to_string(m.set) + "." + std::to_string(side);
      std::optional<Picture> fat = art.get(base + "fat3.png");
      std::optional<Picture> thin = art.get(base + "fat1.png");
      if (!fat || !thin) continue;
      const double y = (side == 1 ? m.left : m.right).y - kEatingDrop;
      const double fatWidth = widthAboveTable(*fat, y, tableTop);
      const double thinWidth = widthAboveTable(*thin, y, tableTop);
      // A thin look 100 wide needs a fat one of at least 150.
      EXPECT_GE(fatWidth, 1.5 * thinWidth) << base << ": above the table the fat look is "
                                           << fatWidth << " wide, the thin one " << thinWidth;
    }
  }
}

}  // namespace
}  // namespace resource_check
