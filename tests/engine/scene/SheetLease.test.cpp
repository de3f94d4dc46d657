// Sheet leases: one load per lease, unloaded when the lease goes; leases of one sheet share it;
// a lease whose sheet did not load unloads nothing, so it cannot take another lease's load.
#include "engine/scene/SheetLease.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/StageHarness.h"

namespace {

constexpr char kSheet[] = "UnitMenu/image/unitMenu.plist";
constexpr char kMissing[] = "UnitMenu/image/noSuchSheet.plist";

class SheetLeaseTest : public ::testing::Test {
 protected:
  testing_support::StageHarness stage;  // the real Resources/, and a reset engine around the test
  bool loaded() const { return engine::SpriteFrameCache::instance().isSheetLoaded(kSheet); }
};

TEST_F(SheetLeaseTest, LoadsOnAcquireAndUnloadsWhenItGoes) {
  {
    engine::SheetLease lease(kSheet);
    EXPECT_TRUE(lease.loaded());
    EXPECT_TRUE(loaded());
    EXPECT_GT(engine::SpriteFrameCache::instance().size(), 0u);
  }
  EXPECT_FALSE(loaded());
  EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 0u);
}

TEST_F(SheetLeaseTest, ReleasingOneOfTwoLeasesKeepsTheSheetForTheOther) {
  engine::SheetLease leaving(kSheet);
  engine::SheetLease arriving(kSheet);
  leaving.release();
  leaving.release();  // a second release is harmless
  EXPECT_TRUE(loaded()) << "the arriving screen still holds it";
  arriving.release();
  EXPECT_FALSE(loaded());
}

TEST_F(SheetLeaseTest, ALeaseOfAMissingSheetIsLoggedAndUnloadsNothing) {
  engine::SheetLease held(kSheet);
  {
    engine::SheetLease missing(kMissing);
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(stage.logs().contains("missing sprite sheet: UnitMenu/image/noSuchSheet.plist"));
  }
  engine::SheetLease never;  // empty: nothing loaded, nothing to unload
  never.release();
  EXPECT_TRUE(loaded()) << "neither took the other lease's load";
}

TEST_F(SheetLeaseTest, MovingPassesTheLoadAndAssigningOverALeaseUnloadsItsOldSheet) {
  engine::SheetLease first(kSheet);
  engine::SheetLease moved(std::move(first));
  EXPECT_FALSE(first.loaded());  // NOLINT: a moved-from lease is empty by contract
  first.release();
  EXPECT_TRUE(loaded());
  moved = engine::SheetLease(kMissing);
  EXPECT_FALSE(loaded()) << "the lease let go of the sheet it held before";
}

}  // namespace
