// The sea-and-beach art against the places the screen puts it: a drop is judged by the outline's
// box, so every outline is the size of its object, and the things of a level lie apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// Checks tables of positions against the real sizes of the art. Each row of kThings describes one
// object with its outline, placed frames and speech box; kLevels and kGirthPairs refer to rows by
// tag, and thing() resolves them. The tests fetch sizes or pictures through the fixture's art,
// which reports missing ones itself, so they simply skip those, and then compare boxes built with
// the geometry helpers. A new thing needs its row and its tag in a level, and a fat and thin pair
// also an entry in kGirthPairs.
struct Thing {
  // Must be unique, as thing() returns the first match. It is also part of the name of the thing's
  // touch target record.
  int tag;
  // The frame whose size the outline, the placed frames and the touch target record must all
  // match.
  const char* object;
  // Chooses both the waiting place, x = -584 or 1864, and the plate, x = 440 or 840. The two
  // things of a pair must differ in it.
  bool startsLeft;
  const char* outline;
  // The first point must be wholly off the stage, the second wholly on it. Tag 51's outline goes
  // from x = -760 to x = 264 at y = 121.
  Point outlineFrom, outlineTo;
  // A frame number from 1 to placedFrames and ".png" are added: "s24shellthreebig" with 3 frames
  // stands for s24shellthreebig1.png to s24shellthreebig3.png. The ending also tells wordOf()
  // which word the thing shows.
  const char* placedStem;  // its placed animation; ends with its word
  int placedFrames;
  // Picks s24boxleft.png or s24boxright.png; the word is placed at the same point as the box, tag
  // 52 excepted.
  bool boxLeft;  // which speech box
  Point boxAt;
};

// clang-format off
const Thing kThings[] = {
    {51, "s24shellthree1.png", false, "s24shellline6.png", {-760, 121}, {264, 121}, "s24shellthreebig", 3, true, {449, 162}},
    {52, "s24shellthree0.png", true, "s24shellline5.png", {1998, 83}, {974, 83}, "s24shellthreesmall", 3, false, {854, 106}},
    {55, "s24shellfour1.png", false, "s24shellline8.png", {1764, 306}, {740, 306}, "s24shellfourbig", 3, false, {631, 391}},
    {56, "s24shellfour0.png", true, "s24shellline7.png", {-909, 469}, {115, 469}, "s24shellfoursmall", 3, true, {212, 528}},
    {59, "s24shelltwo1.png", false, "s24shellline4.png", {1996, 493}, {972, 493}, "s24shelltwobig", 3, false, {794, 531}},
    {60, "s24shelltwo0.png", true, "s24shellline3.png", {-931, 157}, {93, 157}, "s24shelltwosmall", 3, true, {213, 208}},
    {62, "s24shellone1.png", false, "s24shellline2.png", {-666, 348}, {358, 348}, "s24shellonebig", 3, true, {514, 433}},
    {63, "s24shellone0.png", true, "s24shellline1.png", {2118, 273}, {1094, 273}, "s24shellonesmall", 3, false, {981, 329}},
    {66, "s24coraltwo1.png", false, "s24coralline4.png", {2108, 330}, {1084, 330}, "s24coraltwotall", 2, false, {900, 514}},
    {67, "s24coraltwo0.png", true, "s24coralline3.png", {1893, 162}, {869, 162}, "s24coraltwoshort", 2, false, {706, 281}},
    {70, "s24coralone1.png", false, "s24coralline2.png", {-731, 350}, {290, 250}, "s24coralonetall", 2, true, {460, 485}},
    {71, "s24coralone0.png", true, "s24coralline1.png", {-502, 145}, {522, 145}, "s24coraloneshort", 2, true, {703, 242}},
    {74, "s24fishtwo0.png", true, "s24fishline3.png", {2024, 492}, {1000, 492}, "s24fishtwofat", 3, false, {827, 527}},
    {75, "s24fishtwo1.png", false, "s24fishline4.png", {1936, 385}, {912, 385}, "s24fishtwothin", 3, false, {717, 459}},
    {78, "s24fishthree0.png", true, "s24fishline5.png", {-637, 229}, {387, 229}, "s24fishthreefat", 3, true, {538, 313}},
    {79, "s24fishthree1.png", false, "s24fishline6.png", {1797, 155}, {773, 155}, "s24fishthreethin", 3, true, {899, 219}},
    {82, "s24fishfour0.png", true, "s24fishline7.png", {2138, 215}, {1114, 215}, "s24fishfourfat", 3, false, {964, 297}},
    {83, "s24fishfour1.png", false, "s24fishline8.png", {-845, 52}, {179, 52}, "s24fishfourthin", 3, true, {302, 116}},
    {86, "s24fishone0.png", true, "s24fishline1.png", {-826, 403}, {198, 403}, "s24fishonefat", 3, true, {364, 525}},
    {87, "s24fishone1.png", false, "s24fishline2.png", {-548, 513}, {476, 513}, "s24fishonethin", 3, false, {273, 545}},
    {90, "s24crabone1.png", false, "s24crabline2.png", {1684, 344}, {660, 344}, "s24crabonebig", 2, true, {829, 442}},
    {91, "s24crabone0.png", true, "s24crabline1.png", {-806, 259}, {218, 259}, "s24crabonesmall", 2, false, {106, 327}},
    {94, "s24crabthree1.png", false, "s24crabline6.png", {-805, 414}, {219, 414}, "s24crabthreebig", 2, true, {429, 503}},
    {95, "s24crabthree0.png", true, "s24crabline5.png", {2149, 345}, {1125, 345}, "s24crabthreesmall", 2, false, {996, 408}},
    {98, "s24crabtwo1.png", false, "s24crabline4.png", {-693, 87}, {331, 87}, "s24crabtwobig", 3, true, {494, 207}},
    {99, "s24crabtwo0.png", true, "s24crabline3.png", {1568, 226}, {544, 226}, "s24crabtwosmall", 3, false, {417, 285}},
    {102, "s24crabfour1.png", false, "s24crabline8.png", {1995, 196}, {971, 196}, "s24crabfourbig", 2, false, {802, 280}},
    {103, "s24crabfour0.png", true, "s24crabline7.png", {1796, 64}, {772, 64}, "s24crabfoursmall", 2, false, {645, 128}},
    {106, "s24treetwo0.png", false, "s24treeline3.png", {1873, 125}, {849, 125}, "s24treetwoshort", 2, true, {1000, 275}},
    {107, "s24treetwo1.png", true, "s24treeline4.png", {1981, 389}, {957, 389}, "s24treetwotall", 2, false, {692, 505}},
    {110, "s24treeone1.png", true, "s24treeline2.png", {-608, 381}, {416, 381}, "s24treeonetall", 2, true, {630, 518}},
    {111, "s24treeone0.png", false, "s24treeline1.png", {-784, 129}, {240, 129}, "s24treeoneshort", 2, true, {419, 254}},
    {114, "s24peopletwo0.png", true, "s24peopleline3.png", {2120, 246}, {1096, 246}, "s24peopletwofat", 2, false, {886, 405}},
    {115, "s24peopletwo1.png", false, "s24peopleline4.png", {1842, 368}, {818, 368}, "s24peopletwothin", 2, false, {642, 504}},
    {118, "s24peopleone0.png", true, "s24peopleline1.png", {-831, 200}, {193, 200}, "s24peopleonefat", 2, true, {339, 398}},
    {119, "s24peopleone1.png", false, "s24peopleline2.png", {-621, 386}, {403, 386}, "s24peopleonethin", 2, true, {580, 520}},
};
// clang-format on

// How a pair must differ to read at a glance, compared on its visible pixels.
enum class Contrast { BothWays, Height, Area };

// One group of things whose placed boxes must not touch each other and whose pairs are judged by
// one kind of contrast.
struct Level {
  const char* name;
  // Taken two at a time, so the count must be even: {51, 52, 55, 56} means the pairs 51/52 and
  // 55/56. Which of the two is the greater one does not matter here, as the words settle that.
  std::vector<int> tags;  // pairs in order of arrival
  Contrast contrast;
};

// Every tag must have a row in kThings. The name is mostly for messages, but "people" is also
// compared as text to bring in the props.
const Level kLevels[] = {
    {"shells", {51, 52, 55, 56, 59, 60, 62, 63}, Contrast::BothWays},
    {"corals", {66, 67, 70, 71}, Contrast::Height},
    {"fish", {74, 75, 78, 79, 82, 83, 86, 87}, Contrast::Area},
    {"crabs", {90, 91, 94, 95, 98, 99, 102, 103}, Contrast::BothWays},
    {"trees", {106, 107, 110, 111}, Contrast::Height},
    {"people", {114, 115, 118, 119}, Contrast::Area},
};

// Something that takes up room among the placed things without being dragged, so it has neither
// tag nor outline.
struct Prop {
  const char* frame;
  Point at;
};
// The beach things that stay on the stage with the people.
const Prop kPeopleProps[] = {{"s24ball.png", {666, 320}}, {"s24bucket.png", {804, 83}}};

// The heights match kPlateY, so a thing waits level with its plate.
constexpr Point kLeftPlate{440, 690}, kRightPlate{840, 690};
// Each waiting place lies 1024 outwards from its plate: 440 - 1024 = -584 and 840 + 1024 = 1864.
constexpr double kObjectWaitLeftX = -584, kObjectWaitRightX = 1864, kPlateY = 690;
// How far a thing on its plate may reach past the stage's y1 edge; zero allows nothing.
constexpr double kOnPlateTip = 0;     // even the tallest things stay whole on the stage
constexpr Point kWordOf52{854, 104};  // the one word that stands apart from its box
// A thing's own pixels, and the outline's that are more than a faint tint over them.
constexpr uint8_t kOpaqueThing = 250, kClearOutline = 24;
// The outline's dashed rim runs along the thing's edge: it may cover that much of the thing.
constexpr double kMostCoveredByTheRim = 0.35;

// No word is the ending of another, so the order in which wordOf() tries them does not change its
// answer.
const char* const kWords[] = {"big", "small", "tall", "short", "fat", "thin"};

// Finds the word by the ending of the placed stem: "s24coralonetall" gives "tall". The stem must
// be longer than the word itself. Without a match a failure is added and the empty string
// returned, which isLesser() treats as the greater side.
std::string wordOf(const Thing& t) {
  const std::string stem = t.placedStem;
  for (const char* w : kWords) {
    const std::string word = w;
    if (stem.size() > word.size() &&
        stem.compare(stem.size() - word.size(), word.size(), word) == 0)
      return word;
  }
  ADD_FAILURE() << t.placedStem << " ends with no word";
  return "";
}

bool isLesser(const std::string& word) {
  return word == "small" || word == "short" || word == "thin";
}

// An unknown tag adds a failure and answers the first row, so callers always get a valid reference
// and the test can go on.
const Thing& thing(int tag) {
  for (const Thing& t : kThings) {
    if (t.tag == tag) return t;
  }
  ADD_FAILURE() << "no thing tagged " << tag;
  return kThings[0];
}

// The same flag picks the waiting side, so a thing comes in from the side its plate is on.
Point plateOf(const Thing& t) {
  return t.startsLeft ? kLeftPlate : kRightPlate;
}

class SeaBeachLayout : public ::testing::Test {
 protected:
  // Lookups through this add a failure naming the screen when a frame is missing, which is why the
  // tests below skip empty answers silently.
  ScreenArt art{"sea and beach", kSeaBeachSheets};
};

TEST_F(SeaBeachLayout, SurfCoversTheStageInTheMiddleAndIsOutOfSightBefore) {
  std::optional<Picture> wave = art.get("TreeAndSandLayer/image/ipad/s24wave-ipad.png");
  ASSERT_TRUE(wave);
  // Looks for a point of the stage the scaled picture does not cover; an empty answer means full
  // cover. The message may dereference it because it is only built when a point was found.
  std::optional<Point> bare = firstBarePoint({{*wave, {640, 384}, 1.25, 1.25}});
  EXPECT_FALSE(bare) << "the surf at the middle of the stage leaves " << str(*bare) << " bare";
  // Uses the same 1.25 scale as above, since a box of the unscaled size would reach less far and
  // could miss an edge that shows.
  EXPECT_TRUE(offStage(boxAt({640, -480}, wave->rect.size, 1.25, 1.25)))
      << "the surf shows before it comes in";
}

TEST_F(SeaBeachLayout, EveryOutlineAndPlacedFrameIsTheSizeOfItsObject) {
  for (const Thing& t : kThings) {
    std::optional<engine::Size> object = art.size(t.object);
    std::optional<engine::Size> outline = art.size(t.outline);
    // Both sizes are looked up before this, so a missing outline is reported even when the object
    // is missing too.
    if (!object) continue;
    if (outline) {
      EXPECT_TRUE(*outline == *object)
          << t.tag << ": outline " << t.outline << " is " << str(*outline) << ", its object "
          << t.object << " " << str(*object);
    }
    // Frames count from 1. Sizes must be exactly equal, as a frame of another size would not fit
    // the outline's box that the drop is judged by.
    for (int i = 1; i <= t.placedFrames; ++i) {
      const std::string frame = t.placedStem + std::to_string(i) + ".png";
      std::optional<engine::Size> placed = art.size(frame);
      if (placed) {
        EXPECT_TRUE(*placed == *object) << t.tag << ": placed frame " << frame << " is "
                                        << str(*placed) << ", not the object's " << str(*object);
      }
    }
  }
}

TEST_F(SeaBeachLayout, ThingsWaitOutOfSightAndArriveOnTheStage) {
  for (const Thing& t : kThings) {
    std::optional<engine::Size> size = art.size(t.object);
    if (!size) continue;
    // The object's size stands in for the outline's here; that the two are equal is the business
    // of the test above.
    EXPECT_TRUE(inside(boxAt(t.outlineTo, *size), kStage))
        << t.tag << ": outline at " << str(t.outlineTo) << " leaves the stage";
    EXPECT_TRUE(offStage(boxAt(t.outlineFrom, *size)))
        << t.tag << ": outline shows before its pair arrives, at " << str(t.outlineFrom);
    // Where the object itself stays until its pair comes on, as opposed to its outline, which has
    // its own starting point in the table.
    const Point waiting{t.startsLeft ? kObjectWaitLeftX : kObjectWaitRightX, kPlateY};
    EXPECT_TRUE(offStage(boxAt(waiting, *size)))
        << t.tag << ": " << t.object << " shows before it arrives";
    // Only the vertical reach is checked on the plate: the upper edge against the stage's y1, the
    // lower one against 0.
    const Box onPlate = boxAt(plateOf(t), *size);
    EXPECT_TRUE(onPlate.y1 <= kStage.y1 + kOnPlateTip && onPlate.y0 >= 0)
        << t.tag << ": " << t.object << " on its plate " << str(onPlate) << " pokes off the stage";
    const std::string box = t.boxLeft ? "s24boxleft.png" : "s24boxright.png";
    if (std::optional<engine::Size> boxSize = art.size(box)) {
      EXPECT_TRUE(inside(boxAt(t.boxAt, *boxSize), kStage))
          << t.tag << ": its speech box at " << str(t.boxAt) << " leaves the stage";
    }
    // The word picture is named after the ending of the placed stem, for example s24big.png for
    // tag 51.
    const std::string word = "s24" + wordOf(t) + ".png";
    if (std::optional<engine::Size> wordSize = art.size(word)) {
      // Tag 52's word stands at (854, 104) while its box is at (854, 106); the others share the
      // box's point.
      const Point wordAt = t.tag == 52 ? kWordOf52 : t.boxAt;
      EXPECT_TRUE(inside(boxAt(wordAt, *wordSize), kStage))
          << t.tag << ": its word " << word << " at " << str(wordAt) << " leaves the stage";
    }
  }
}

TEST_F(SeaBeachLayout, PlacedThingsOfALevelLieApart) {
  for (const Level& level : kLevels) {
    std::vector<std::pair<std::string, Box>> placed;
    for (int tag : level.tags) {
      // A dropped object ends up where its outline is, so its box is built at outlineTo from the
      // object's own size. A missing one is left out, and the rest are still compared.
      if (std::optional<engine::Size> size = art.size(thing(tag).object)) {
        placed.push_back({std::to_string(tag), boxAt(thing(tag).outlineTo, *size)});
      }
    }
    // The ball and the bucket stay on this level's stage, so people must keep clear of them as
    // well as of each other.
    if (std::string(level.name) == "people") {
      for (const Prop& prop : kPeopleProps) {
        if (std::optional<engine::Size> size = art.size(prop.frame)) {
          placed.push_back({prop.frame, boxAt(prop.at, *size)});
        }
      }
    }
    // Compares each two boxes once: the 4 corals make 6 comparisons, the 4 people with their 2
    // props 15.
    for (size_t i = 0; i < placed.size(); ++i) {
      for (size_t j = i + 1; j < placed.size(); ++j) {
        EXPECT_FALSE(overlap(placed[i].second, placed[j].second))
            << level.name << ": " << placed[i].first << " and " << placed[j].first
            << " overlap where they are placed";
      }
    }
  }
}

TEST_F(SeaBeachLayout, EachPairArrivesOnBothPlatesAndReadsAsItsOpposites) {
  for (const Level& level : kLevels) {
    // Steps from pair to pair; a tag without a partner at the end would not be looked at.
    for (size_t i = 0; i + 1 < level.tags.size(); i += 2) {
      const Thing& a = thing(level.tags[i]);
      const Thing& b = thing(level.tags[i + 1]);
      SCOPED_TRACE(std::string(level.name) + " pair " + std::to_string(a.tag) + "/" +
                   std::to_string(b.tag));
      EXPECT_NE(a.startsLeft, b.startsLeft) << "both start on one side";
      std::optional<Picture> pa = art.get(a.object);
      std::optional<Picture> pb = art.get(b.object);
      if (!pa || !pb) continue;
      // Overlap is judged on the whole frames, transparent margins included, which is stricter
      // than comparing what can be seen.
      EXPECT_FALSE(overlap(boxAt(plateOf(a), pa->rect.size), boxAt(plateOf(b), pb->rect.size)))
          << "the pair overlaps on the plates";
      EXPECT_TRUE(showsSomething(*pa) && showsSomething(*pb)) << "a thing shows nothing";
      // The big, tall or fat one first.
      Box more = visibleBox(*pa, {0, 0}), less = visibleBox(*pb, {0, 0});
      // The order of arrival says nothing about size: shells list the big one first, trees the
      // short one. The word of the first thing decides whether to swap, so that the ratios below
      // always divide the greater by the lesser.
      if (isLesser(wordOf(a))) std::swap(more, less);
      bool reads = false;
      switch (level.contrast) {
        case Contrast::BothWays:
          // Both directions must reach the factor: against a thing of 100x60, one of 150x90 passes
          // and one of 150x80 fails, as 80 is below 90.
          reads = more.width() >= 1.5 * less.width() && more.height() >= 1.5 * less.height();
          break;
        case Contrast::Height:
          reads = more.height() >= 1.5 * less.height();
          break;
        case Contrast::Area:
          // Only the product counts, so a pair may be equally long: 150x100 against 100x100 is
          // 15000 against the 14000 needed.
          reads = more.width() * more.height() >= 1.4 * less.width() * less.height();
          break;
      }
      EXPECT_TRUE(reads) << a.object << " and " << b.object << " do not differ enough ("
                         << more.width() << "x" << more.height() << " vs " << less.width() << "x"
                         << less.height() << ")";
    }
  }
}

// A fat and a thin one differ across their body and not along it: a thin fish as long as the
// fat one, a thin person as tall as the fat one, or the thin one reads as "small".
struct GirthPair {
  // Named by role, unlike the tags of a level, so no word has to be looked up to tell which is
  // which.
  int fatTag, thinTag;
  bool lengthIsWidth;  // fish lie along the x axis, people stand along y
};
// These are the pairs of the two levels judged by area. That contrast alone would accept a thin
// one that is merely smaller all over; this table adds the check on its shape.
const GirthPair kGirthPairs[] = {{74, 75, true}, {78, 79, true},    {82, 83, true},
                                 {86, 87, true}, {114, 115, false}, {118, 119, false}};

TEST_F(SeaBeachLayout, FatAndThinOfAPairShareTheirLengthAndDifferAcrossIt) {
  for (const GirthPair& pair : kGirthPairs) {
    std::optional<Picture> fat = art.get(thing(pair.fatTag).object);
    std::optional<Picture> thin = art.get(thing(pair.thinTag).object);
    if (!fat || !thin) continue;
    // Measured on the visible pixels, so that an empty margin in the frame counts neither as
    // length nor as girth.
    const Box f = visibleBox(*fat, {0, 0}), t = visibleBox(*thin, {0, 0});
    // Length and girth swap axes between fish and people, so the limits below can be written once
    // for both.
    const double fatLength = pair.lengthIsWidth ? f.width() : f.height();
    const double thinLength = pair.lengthIsWidth ? t.width() : t.height();
    const double fatAcross = pair.lengthIsWidth ? f.height() : f.width();
    const double thinAcross = pair.lengthIsWidth ? t.height() : t.width();
    // With a fat fish of 200x120, the thin one must be at least 180 long and at most 80 high.
    // There is no upper limit on the thin one's length.
    EXPECT_GE(thinLength, 0.9 * fatLength)
        << thing(pair.thinTag).object << " is " << thinLength << " long against "
        << thing(pair.fatTag).object << "'s " << fatLength;
    EXPECT_GE(fatAcross, 1.5 * thinAcross)
        << thing(pair.fatTag).object << " is " << fatAcross << " across against "
        << thing(pair.thinTag).object << "'s " << thinAcross;
  }
}

TEST_F(SeaBeachLayout, TouchTargetRecordsAreTheThingsSizes) {
  // This fixture does not check the manifest in a SetUp(), so it is done here; otherwise an
  // unreadable manifest would show up as one missing record per thing.
  ASSERT_EQ(manifest().error, "");
  for (const Thing& t : kThings) {
    // The record's name is built from tag and frame, as in "TreeAndSandLayer tag 51
    // s24shellthree1.png". Renaming a frame or changing a tag therefore calls for a new record in
    // the manifest.
    const std::string record = "TreeAndSandLayer tag " + std::to_string(t.tag) + " " + t.object;
    const TouchTarget* recorded = manifest().touchTarget(record);
    std::optional<engine::Size> size = art.size(t.object);
    if (!recorded) {
      ADD_FAILURE() << "touch target " << record << " not recorded in assets/manifest";
    } else if (size) {
      EXPECT_TRUE(recorded->width == size->width && recorded->height == size->height)
          << record << " is recorded " << recorded->width << "x" << recorded->height
          << ", the frame is " << str(*size);
    }
  }
}

// A thing dragged over its outline lies under it (the outlines are added after their things):
// the outline is only a rim, so most of the thing keeps its own colours under it.
TEST_F(SeaBeachLayout, AThingUnderItsOutlineKeepsItsColours) {
  for (const Thing& t : kThings) {
    std::optional<Picture> object = art.get(t.object);
    std::optional<Picture> outline = art.get(t.outline);
    if (!object || !outline) continue;
    // Walks the object's pixels and reads the outline at the same coordinates, which lines up
    // because both have the same size. Were the outline smaller, reads beyond it would give 0 and
    // count as not covering.
    const int w = static_cast<int>(object->width()), h = static_cast<int>(object->height());
    int opaque = 0, covered = 0;
    for (int v = 0; v < h; ++v) {
      for (int u = 0; u < w; ++u) {
        // Soft edges and transparent surroundings are left out, so the share is taken of the
        // thing's solid body only.
        if (object->alphaAt(u, v) < kOpaqueThing) continue;
        ++opaque;
        if (outline->alphaAt(u, v) > kClearOutline) ++covered;
      }
    }
    // Without this an empty picture would pass, as 0 covered out of 0 is within any share.
    ASSERT_GT(opaque, 0) << t.object << " shows nothing";
    // Of 10000 solid pixels the outline may cover up to 3500; an outline with a filled middle goes
    // far beyond that.
    EXPECT_LE(covered, opaque * kMostCoveredByTheRim)
        << t.tag << ": " << t.outline << " covers " << covered << " of the " << opaque
        << " opaque pixels of " << t.object << ", washing its colours out";
  }
}

}  // namespace
}  // namespace resource_check
