// The game's tables against the things written out here, and what the code relies on in them:
// pairs side by side, every named frame in the screen's sheets, one follow-up for every count.
#include <set>
#include <string>
#include <vector>

#include "Classes/seabeach/seabeach_data.h"
#include "engine/scene/SheetLease.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/seabeach/SeaBeachStage.h"

namespace seabeach_test {
namespace {

// Indexed by the numeric value of seabeach::Word, so the order here must follow that enum, and a
// seventh word would need a seventh name.
const char* const kWordNames[] = {"big", "small", "tall", "short", "fat", "thin"};

std::string wordName(seabeach::Word word) {
  return kWordNames[static_cast<int>(word)];
}

TEST(SeaBeachData, TheCatalogueAndRewardsMatchTheThingsAsWrittenOut) {
  for (int i = 0; i < kThings; ++i) {
    const ThingRow& row = kRows[i];
    const seabeach::Thing& thing = seabeach::kThings[i];
    const seabeach::Reward& reward = seabeach::kRewards[i];
    SCOPED_TRACE(row.tag);
    EXPECT_EQ(thing.tag, row.tag);
    // Integer division rounds down to the even index of the pair: things 6 and 7 both arrive when
    // 6 are placed.
    EXPECT_EQ(thing.arrivesAt, i / 2 * 2);
    EXPECT_STREQ(thing.objectFrame, row.object);
    // The table holds a side and the row a bool, so the comparison turns the side into a bool
    // first.
    EXPECT_EQ(thing.starts == seabeach::kLeft, row.startsLeft);
    EXPECT_STREQ(thing.outlineFrame, row.outline);
    EXPECT_EQ(thing.outlineFrom, row.outlineFrom);
    EXPECT_EQ(thing.outlineTo, row.outlineTo);

    EXPECT_EQ(reward.tag, row.tag);
    EXPECT_EQ(wordName(reward.word), row.word);
    EXPECT_STREQ(reward.animationStem, row.placedStem);
    EXPECT_EQ(reward.frames, row.placedFrames);
    EXPECT_EQ(reward.wordSound, wordSound(row));
    EXPECT_EQ(reward.box == seabeach::kLeft, row.boxLeft);
    EXPECT_EQ(reward.boxAt, row.boxAt);
    EXPECT_EQ(reward.wordAt, row.wordAt);
    EXPECT_EQ(seabeach::wordPicture(reward.word), std::string("s24") + row.word + ".png");
  }
}

TEST(SeaBeachData, PairsStandSideBySideOnOppositePlatesAndShowOneOpposite) {
  // Sets of sets ignore which half of a pair comes first. Two equal words would shrink to a set of
  // one, which matches none of these.
  const std::set<std::set<std::string>> opposites = {
      {"big", "small"}, {"tall", "short"}, {"fat", "thin"}};
  std::set<int> tags;
  // Steps over whole pairs: 0 with 1, 2 with 3, and so on.
  for (int i = 0; i + 1 < kThings; i += 2) {
    const seabeach::Thing& a = seabeach::kThings[i];
    const seabeach::Thing& b = seabeach::kThings[i + 1];
    SCOPED_TRACE(a.tag);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.arrivesAt, b.arrivesAt);
    EXPECT_NE(a.starts, b.starts);
    EXPECT_LT(a.tag, b.tag) << "the pick-up order is ascending";
    EXPECT_EQ(opposites.count(
                  {wordName(seabeach::kRewards[i].word), wordName(seabeach::kRewards[i + 1].word)}),
              1u);
    tags.insert({a.tag, b.tag});
  }
  // A set drops duplicates, so the sizes agree only if no two things share a tag.
  EXPECT_EQ(tags.size(), static_cast<size_t>(kThings));
  // The one tag an object shares with an outline: the small two-shell's.
  std::set<int> shared;
  for (const seabeach::Thing& thing : seabeach::kThings) {
    // An outline's tag is its thing's tag plus the offset. For thing 60 that gives 62, which is
    // also the tag of another thing.
    if (tags.count(thing.tag + seabeach::kOutlineTagOffset)) shared.insert(thing.tag);
  }
  EXPECT_EQ(shared, std::set<int>{60});
}

using SeaBeachSheets = SeaBeachTest;

TEST_F(SeaBeachSheets, HoldEveryFrameTheScreenNames) {
  std::vector<engine::SheetLease> sheets;
  // The vector keeps the leases alive until the last name has been looked up.
  for (const std::string& sheet : kSheets) sheets.emplace_back(sheet);
  stage.frame();  // the loaded frames go from the auto-release pool to the cache alone
  const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  std::vector<std::string> names = {"s24plate.png", "s24ball.png", "s24bucket.png",
                                    "s24boxleft.png", "s24boxright.png"};
  for (int i = 0; i < kThings; ++i) {
    const seabeach::Reward& reward = seabeach::kRewards[i];
    names.push_back(seabeach::kThings[i].objectFrame);
    names.push_back(seabeach::kThings[i].outlineFrame);
    names.push_back(seabeach::wordPicture(reward.word));
    // Frame pictures are numbered from 1: a reward of three frames needs stem1.png, stem2.png and
    // stem3.png.
    for (int n = 1; n <= reward.frames; ++n) {
      names.push_back(reward.animationStem + std::to_string(n) + ".png");
    }
  }
  // An expectation, not an assertion, so one run lists all the missing frames.
  for (const std::string& name : names) EXPECT_TRUE(cache.hasSpriteFrame(name)) << name;
}

TEST(SeaBeachData, EveryPlacedCountHasExactlyOneFollowUp) {
  EXPECT_EQ(seabeach::progressionFor(0), nullptr) << "set-up brings the first pair itself";
  // One past the last possible count.
  EXPECT_EQ(seabeach::progressionFor(37), nullptr);
  for (int count = 1; count <= kThings; ++count) {
    SCOPED_TRACE(count);
    int rows = 0;
    // Counts the rows directly, because progressionFor returns a single row and could not show
    // that two ranges overlap. Zero would mean a gap, two an overlap.
    for (size_t r = 0; r < seabeach::kProgressionCount; ++r) {
      const seabeach::Progression& row = seabeach::kProgressions[r];
      if (count >= row.firstCount && count <= row.lastCount) ++rows;
    }
    EXPECT_EQ(rows, 1);
    // Must stop here on null, as the next line reads through the pointer.
    ASSERT_NE(seabeach::progressionFor(count), nullptr);
    EXPECT_NE(seabeach::progressionFor(count)->stages[0].step, seabeach::kNoStep);
  }
}

}  // namespace
}  // namespace seabeach_test
