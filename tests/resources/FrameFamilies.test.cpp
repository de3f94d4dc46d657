// Every numbered family of frames or files that the screens form with printf-style names is
// complete over the range the screens use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// Expands a table of name patterns and number ranges into full picture names and looks each one up
// for the screen that uses it. The test first checks that a row's pattern takes as many arguments
// as the row supplies, because the formatting relies on it. It then builds the names in a buffer
// larger than the game's, so that a name too long for the game is still seen whole, and finally
// asks the row's own sheets for every name.
struct Range {
  // The default is empty, so {} in a table row means that there is no such number.
  int first = 0, last = -1;  // empty when last < first
};

// A row fills its pattern in one of three ways: stem and outer number, outer and inner number, or
// outer number alone. The stem is tested first, so a row with a stem never uses its inner range.
// Where there is a stem, %s must come before %d, as the stem is the first argument passed.
struct Family {
  const char* screen;
  // Held by address, so the row copies nothing and the list is read only when the test runs.
  const std::vector<std::string>* sheets;  // where its frames are; names with a folder are files
  const char* pattern;
  const char* stem;  // fills %s, or null
  Range outer;       // the first %d
  Range inner;       // the second %d, if the pattern has one
};

// Frame-animation names are formatted into a 64-byte buffer, terminating zero included.
constexpr size_t kNameBuffer = 64;

// A family used by two screens needs a row for each, as winlion has, because the screens load
// different sheets. Ranges are inclusive and differ between families that look alike:
// s24crabtwobig runs to 3, the other big crabs to 2. A digit written into the pattern, as in fat1
// and fat3, is fixed and not part of a range.
const Family kFamilies[] = {
    {"menu", &kMenuSheets, "btn%dbegin.png", nullptr, {0, 4}, {}},
    {"menu", &kMenuSheets, "btn%dend.png", nullptr, {0, 4}, {}},
    {"menu", &kMenuSheets, "aword%d.png", nullptr, {0, 4}, {}},
    {"menu", &kMenuSheets, "bword%d.png", nullptr, {0, 4}, {}},

    {"listen game", &kListenSheets, "%s%d.png", "s23ear", {1, 2}, {}},
    {"listen game", &kListenSheets, "%s%d.png", "s23hand", {1, 3}, {}},
    {"listen game", &kListenSheets, "%s%d.png", "winlion", {1, 4}, {}},

    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "winlion", {1, 4}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shellthreebig", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shellthreesmall", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shellfourbig", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shellfoursmall", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shelltwobig", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shelltwosmall", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shellonebig", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24shellonesmall", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24coraltwotall", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24coraltwoshort", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24coralonetall", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24coraloneshort", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishtwofat", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishtwothin", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishthreefat", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishthreethin", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishfourfat", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishfourthin", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishonefat", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24fishonethin", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabonebig", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabonesmall", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabthreebig", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabthreesmall", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabtwobig", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabtwosmall", {1, 3}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabfourbig", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24crabfoursmall", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24treetwoshort", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24treetwotall", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24treeonetall", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24treeoneshort", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24peopletwofat", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24peopletwothin", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24peopleonefat", {1, 2}, {}},
    {"sea and beach", &kSeaBeachSheets, "%s%d.png", "s24peopleonethin", {1, 2}, {}},

    {"tall/short contest",
     &kTallShortSheets,
     "%s%d-ipad.png",
     "CompeteGame/image/s22tree",
     {1, 5},
     {}},

    {"big/small contest", &kBigSmallSheets, "s22BSch%dleft%d.png", nullptr, {1, 3}, {1, 3}},
    {"big/small contest", &kBigSmallSheets, "s22BSch%dright%d.png", nullptr, {1, 3}, {1, 3}},

    {"fat/thin contest", &kFatThinSheets, "s22dfeed%d.png", nullptr, {1, 6}, {}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.1.png", nullptr, {1, 3}, {}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.2.png", nullptr, {1, 3}, {}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.1eat%d.png", nullptr, {1, 3}, {1, 3}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.2eat%d.png", nullptr, {1, 3}, {1, 3}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.1fat3.png", nullptr, {1, 3}, {}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.2fat3.png", nullptr, {1, 3}, {}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.1fat1.png", nullptr, {1, 3}, {}},
    {"fat/thin contest", &kFatThinSheets, "s22ch%d.2fat1.png", nullptr, {1, 3}, {}},
};

// Counts percent signs, so "%s%d.png" gives 2 and "btn%dbegin.png" gives 1. A literal %% would
// count as two, so patterns must not contain one.
int conversions(const std::string& pattern) {
  return static_cast<int>(std::count(pattern.begin(), pattern.end(), '%'));
}

std::vector<std::string> members(const Family& f) {
  std::vector<std::string> names;
  // Twice the game's size on purpose. In a 64-byte buffer snprintf would cut a long name to 63
  // characters, and the length check in the test could then never fail.
  char name[kNameBuffer * 2];
  // An empty outer range yields no names at all, so such a row would check nothing.
  for (int i = f.outer.first; i <= f.outer.last; ++i) {
    if (f.stem) {
      std::snprintf(name, sizeof name, f.pattern, f.stem, i);
      names.push_back(name);
    } else if (f.inner.last >= f.inner.first) {
      // The inner range restarts for each outer number: {1, 3} with {1, 3} gives nine names, from
      // s22BSch1left1.png to s22BSch3left3.png.
      for (int j = f.inner.first; j <= f.inner.last; ++j) {
        std::snprintf(name, sizeof name, f.pattern, i, j);
        names.push_back(name);
      }
    } else {
      std::snprintf(name, sizeof name, f.pattern, i);
      names.push_back(name);
    }
  }
  return names;
}

TEST(FrameFamilies, EveryMemberOfEveryFamilyIsThere) {
  // Stops at once if the manifest could not be used, before any family is looked up.
  ASSERT_EQ(manifest().error, "");
  for (const Family& f : kFamilies) {
    const bool twoNumbers = f.inner.last >= f.inner.first;
    // This has to come before members(): a pattern with more conversions than arguments makes
    // snprintf read arguments that were never passed, which is undefined. One conversion is
    // expected for the outer number, plus one for a stem or an inner number. The condition groups
    // as (stem or twoNumbers) ? 1 : 0.
    ASSERT_EQ(conversions(f.pattern), 1 + (f.stem || twoNumbers ? 1 : 0)) << f.pattern;
    ScreenArt art(f.screen, *f.sheets);
    for (const std::string& name : members(f)) {
      // Adds the row to each failure message, since a finished name such as winlion3.png does not
      // tell which pattern and stem made it.
      SCOPED_TRACE(std::string(f.pattern) + (f.stem ? std::string(" with ") + f.stem : ""));
      // Strictly less, to leave room for the terminating zero: 63 characters fit, 64 do not.
      EXPECT_LT(name.size(), kNameBuffer) << name;
      art.get(name);  // a missing member fails, named
    }
  }
}

}  // namespace
}  // namespace resource_check
