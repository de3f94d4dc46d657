/*
 * Holds the course of the game as constant tables with lookups over them. A drop's tag leads
 * through rewardByTag to a Reward, whose word leads through wordPicture to a frame, while the new
 * placed count leads through progressionFor to the stages to run. Arrival counts in kThings and
 * ranges in kProgressions depend on each other: the eight shells bring the count to 8, so the
 * first coral pair arrives at 8, where the row for 8 names kLevelSea2. Move one without the other
 * and a pair is never asked for. The lookups return pointers into static data, which callers must
 * not free.
 */
#include "Classes/seabeach/seabeach_data.h"

namespace seabeach {

// clang-format off
constexpr Thing kThings[kThingCount] = {
    // level  arrives tag object frame       starts  outline frame         outline from outline to
    {kShells, 0,  51,  "s24shellthree1.png", kRight, "s24shellline6.png",  {-760, 121}, {264, 121}},
    {kShells, 0,  52,  "s24shellthree0.png", kLeft,  "s24shellline5.png",  {1998, 83},  {974, 83}},
    {kShells, 2,  55,  "s24shellfour1.png",  kRight, "s24shellline8.png",  {1764, 306}, {740, 306}},
    {kShells, 2,  56,  "s24shellfour0.png",  kLeft,  "s24shellline7.png",  {-909, 469}, {115, 469}},
    {kShells, 4,  59,  "s24shelltwo1.png",   kRight, "s24shellline4.png",  {1996, 493}, {972, 493}},
    {kShells, 4,  60,  "s24shelltwo0.png",   kLeft,  "s24shellline3.png",  {-931, 157}, {93, 157}},
    {kShells, 6,  62,  "s24shellone1.png",   kRight, "s24shellline2.png",  {-666, 348}, {358, 348}},
    {kShells, 6,  63,  "s24shellone0.png",   kLeft,  "s24shellline1.png",  {2118, 273}, {1094, 273}},
    {kCorals, 8,  66,  "s24coraltwo1.png",   kRight, "s24coralline4.png",  {2108, 330}, {1084, 330}},
    {kCorals, 8,  67,  "s24coraltwo0.png",   kLeft,  "s24coralline3.png",  {1893, 162}, {869, 162}},
    {kCorals, 10, 70,  "s24coralone1.png",   kRight, "s24coralline2.png",  {-731, 350}, {290, 250}},
    {kCorals, 10, 71,  "s24coralone0.png",   kLeft,  "s24coralline1.png",  {-502, 145}, {522, 145}},
    {kFish,   12, 74,  "s24fishtwo0.png",    kLeft,  "s24fishline3.png",   {2024, 492}, {1000, 492}},
    {kFish,   12, 75,  "s24fishtwo1.png",    kRight, "s24fishline4.png",   {1936, 385}, {912, 385}},
    {kFish,   14, 78,  "s24fishthree0.png",  kLeft,  "s24fishline5.png",   {-637, 229}, {387, 229}},
    {kFish,   14, 79,  "s24fishthree1.png",  kRight, "s24fishline6.png",   {1797, 155}, {773, 155}},
    {kFish,   16, 82,  "s24fishfour0.png",   kLeft,  "s24fishline7.png",   {2138, 215}, {1114, 215}},
    {kFish,   16, 83,  "s24fishfour1.png",   kRight, "s24fishline8.png",   {-845, 52},  {179, 52}},
    {kFish,   18, 86,  "s24fishone0.png",    kLeft,  "s24fishline1.png",   {-826, 403}, {198, 403}},
    {kFish,   18, 87,  "s24fishone1.png",    kRight, "s24fishline2.png",   {-548, 513}, {476, 513}},
    {kCrabs,  20, 90,  "s24crabone1.png",    kRight, "s24crabline2.png",   {1684, 344}, {660, 344}},
    {kCrabs,  20, 91,  "s24crabone0.png",    kLeft,  "s24crabline1.png",   {-806, 259}, {218, 259}},
    {kCrabs,  22, 94,  "s24crabthree1.png",  kRight, "s24crabline6.png",   {-805, 414}, {219, 414}},
    {kCrabs,  22, 95,  "s24crabthree0.png",  kLeft,  "s24crabline5.png",   {2149, 345}, {1125, 345}},
    {kCrabs,  24, 98,  "s24crabtwo1.png",    kRight, "s24crabline4.png",   {-693, 87},  {331, 87}},
    {kCrabs,  24, 99,  "s24crabtwo0.png",    kLeft,  "s24crabline3.png",   {1568, 226}, {544, 226}},
    {kCrabs,  26, 102, "s24crabfour1.png",   kRight, "s24crabline8.png",   {1995, 196}, {971, 196}},
    {kCrabs,  26, 103, "s24crabfour0.png",   kLeft,  "s24crabline7.png",   {1796, 64},  {772, 64}},
    {kTrees,  28, 106, "s24treetwo0.png",    kRight, "s24treeline3.png",   {1873, 125}, {849, 125}},
    {kTrees,  28, 107, "s24treetwo1.png",    kLeft,  "s24treeline4.png",   {1981, 389}, {957, 389}},
    {kTrees,  30, 110, "s24treeone1.png",    kLeft,  "s24treeline2.png",   {-608, 381}, {416, 381}},
    {kTrees,  30, 111, "s24treeone0.png",    kRight, "s24treeline1.png",   {-784, 129}, {240, 129}},
    {kPeople, 32, 114, "s24peopletwo0.png",  kLeft,  "s24peopleline3.png", {2120, 246}, {1096, 246}},
    {kPeople, 32, 115, "s24peopletwo1.png",  kRight, "s24peopleline4.png", {1842, 368}, {818, 368}},
    {kPeople, 34, 118, "s24peopleone0.png",  kLeft,  "s24peopleline1.png", {-831, 200}, {193, 200}},
    {kPeople, 34, 119, "s24peopleone1.png",  kRight, "s24peopleline2.png", {-621, 386}, {403, 386}},
};

// One row for each tag of kThings, in the same order, though rows are found by tag and not by
// position. The word selects only the word picture; the stem and the sound spell the same word
// again, so a changed word needs all three columns changed. Tag 70, for example, is kTall: its
// frames are "s24coralonetall1.png" and "s24coralonetall2.png", its sound is pubtall.ogg, and box
// and word both go to (460, 485). The word has its own position because it may differ from the
// box: for tag 52 it is 2 lower in y, 104 against 106.
constexpr Reward kRewards[kThingCount] = {
    // tag word   animation stem        frames word sound                       box     box at       word at
    {51,  kBig,   "s24shellthreebig",   3, "TreeAndSandLayer/mp3/pubbig.ogg",   kLeft,  {449, 162},  {449, 162}},
    {52,  kSmall, "s24shellthreesmall", 3, "TreeAndSandLayer/mp3/pubsmall.ogg", kRight, {854, 106},  {854, 104}},
    {55,  kBig,   "s24shellfourbig",    3, "TreeAndSandLayer/mp3/pubbig.ogg",   kRight, {631, 391},  {631, 391}},
    {56,  kSmall, "s24shellfoursmall",  3, "TreeAndSandLayer/mp3/pubsmall.ogg", kLeft,  {212, 528},  {212, 528}},
    {59,  kBig,   "s24shelltwobig",     3, "TreeAndSandLayer/mp3/pubbig.ogg",   kRight, {794, 531},  {794, 531}},
    {60,  kSmall, "s24shelltwosmall",   3, "TreeAndSandLayer/mp3/pubsmall.ogg", kLeft,  {213, 208},  {213, 208}},
    {62,  kBig,   "s24shellonebig",     3, "TreeAndSandLayer/mp3/pubbig.ogg",   kLeft,  {514, 433},  {514, 433}},
    {63,  kSmall, "s24shellonesmall",   3, "TreeAndSandLayer/mp3/pubsmall.ogg", kRight, {981, 329},  {981, 329}},
    {66,  kTall,  "s24coraltwotall",    2, "TreeAndSandLayer/mp3/pubtall.ogg",  kRight, {900, 514},  {900, 514}},
    {67,  kShort, "s24coraltwoshort",   2, "TreeAndSandLayer/mp3/pubshort.ogg", kRight, {706, 281},  {706, 281}},
    {70,  kTall,  "s24coralonetall",    2, "TreeAndSandLayer/mp3/pubtall.ogg",  kLeft,  {460, 485},  {460, 485}},
    {71,  kShort, "s24coraloneshort",   2, "TreeAndSandLayer/mp3/pubshort.ogg", kLeft,  {703, 242},  {703, 242}},
    {74,  kFat,   "s24fishtwofat",      3, "TreeAndSandLayer/mp3/pubfat.ogg",   kRight, {827, 527},  {827, 527}},
    {75,  kThin,  "s24fishtwothin",     3, "TreeAndSandLayer/mp3/pubthin.ogg",  kRight, {717, 459},  {717, 459}},
    {78,  kFat,   "s24fishthreefat",    3, "TreeAndSandLayer/mp3/pubfat.ogg",   kLeft,  {538, 313},  {538, 313}},
    {79,  kThin,  "s24fishthreethin",   3, "TreeAndSandLayer/mp3/pubthin.ogg",  kLeft,  {899, 219},  {899, 219}},
    {82,  kFat,   "s24fishfourfat",     3, "TreeAndSandLayer/mp3/pubfat.ogg",   kRight, {964, 297},  {964, 297}},
    {83,  kThin,  "s24fishfourthin",    3, "TreeAndSandLayer/mp3/pubthin.ogg",  kLeft,  {302, 116},  {302, 116}},
    {86,  kFat,   "s24fishonefat",      3, "TreeAndSandLayer/mp3/pubfat.ogg",   kLeft,  {364, 525},  {364, 525}},
    {87,  kThin,  "s24fishonethin",     3, "TreeAndSandLayer/mp3/pubthin.ogg",  kRight, {273, 545},  {273, 545}},
    {90,  kBig,   "s24crabonebig",      2, "TreeAndSandLayer/mp3/pubbig.ogg",   kLeft,  {829, 442},  {829, 442}},
    {91,  kSmall, "s24crabonesmall",    2, "TreeAndSandLayer/mp3/pubsmall.ogg", kRight, {106, 327},  {106, 327}},
    {94,  kBig,   "s24crabthreebig",    2, "TreeAndSandLayer/mp3/pubbig.ogg",   kLeft,  {429, 503},  {429, 503}},
    {95,  kSmall, "s24crabthreesmall",  2, "TreeAndSandLayer/mp3/pubsmall.ogg", kRight, {996, 408},  {996, 408}},
    {98,  kBig,   "s24crabtwobig",      3, "TreeAndSandLayer/mp3/pubbig.ogg",   kLeft,  {494, 207},  {494, 207}},
    {99,  kSmall, "s24crabtwosmall",    3, "TreeAndSandLayer/mp3/pubsmall.ogg", kRight, {417, 285},  {417, 285}},
    {102, kBig,   "s24crabfourbig",     2, "TreeAndSandLayer/mp3/pubbig.ogg",   kRight, {802, 280},  {802, 280}},
    {103, kSmall, "s24crabfoursmall",   2, "TreeAndSandLayer/mp3/pubsmall.ogg", kRight, {645, 128},  {645, 128}},
    {106, kShort, "s24treetwoshort",    2, "TreeAndSandLayer/mp3/pubshort.ogg", kLeft,  {1000, 275}, {1000, 275}},
    {107, kTall,  "s24treetwotall",     2, "TreeAndSandLayer/mp3/pubtall.ogg",  kRight, {692, 505},  {692, 505}},
    {110, kTall,  "s24treeonetall",     2, "TreeAndSandLayer/mp3/pubtall.ogg",  kLeft,  {630, 518},  {630, 518}},
    {111, kShort, "s24treeoneshort",    2, "TreeAndSandLayer/mp3/pubshort.ogg", kLeft,  {419, 254},  {419, 254}},
    {114, kFat,   "s24peopletwofat",    2, "TreeAndSandLayer/mp3/pubfat.ogg",   kRight, {886, 405},  {886, 405}},
    {115, kThin,  "s24peopletwothin",   2, "TreeAndSandLayer/mp3/pubthin.ogg",  kRight, {642, 504},  {642, 504}},
    {118, kFat,   "s24peopleonefat",    2, "TreeAndSandLayer/mp3/pubfat.ogg",   kLeft,  {339, 398},  {339, 398}},
    {119, kThin,  "s24peopleonethin",   2, "TreeAndSandLayer/mp3/pubthin.ogg",  kLeft,  {580, 520},  {580, 520}},
};

// A stage runs `wait` seconds after the one before it; a first stage without a wait runs at the
// drop itself. "then" runs right after the step, in the same moment.
constexpr Progression kProgressions[] = {
    // first, last count  stages {wait, step, then}
    {1,  7,  {{0,   kLevelSea1}}},
    {8,  8,  {{1.0, kByeShelf, kLevelSea2}}},
    {9,  11, {{0,   kLevelSea2}}},
    {12, 12, {{1.0, kByeCoral, kLevelSea3}}},
    {13, 19, {{0,   kLevelSea3}}},
    {20, 20, {{1.0, kByeFish}, {0.5, kComeSurf}, {1.8, kLevelBeach1}}},
    {21, 27, {{0,   kLevelBeach1}}},
    {28, 28, {{1.0, kByeCrab, kLevelBeach2}}},
    {29, 31, {{0,   kLevelBeach2}}},
    {32, 32, {{1.0, kByeTree, kLevelBeach3}}},
    {33, 35, {{0,   kLevelBeach3}}},
    {36, 36, {{1.5, kWin}}},
};
// clang-format on

const size_t kProgressionCount = sizeof kProgressions / sizeof kProgressions[0];

namespace {
// Ties a word to its picture explicitly, so the order of the Word enum can change without showing
// the wrong picture.
struct WordPicture {
  Word word;
  const char* frame;
};
// Needs a row for each value of Word that kRewards uses; a new word without one compiles, and
// wordPicture then answers with an empty name.
constexpr WordPicture kWordPictures[] = {
    {kBig, "s24big.png"},     {kSmall, "s24small.png"}, {kTall, "s24tall.png"},
    {kShort, "s24short.png"}, {kFat, "s24fat.png"},     {kThin, "s24thin.png"},
};
}  // namespace

// Scans the table for the word and returns the frame name, a string literal that stays valid for
// the whole run. For kFat the first four rows are passed over and the fifth gives "s24fat.png".
const char* wordPicture(Word word) {
  for (const WordPicture& row : kWordPictures) {
    if (row.word == word) return row.frame;
  }
  // Reached only by a value that has no row. The result is an empty string and not null, so it can
  // still be read as text, but it names no frame.
  return "";
}

// Returns the first row whose range holds the count. The ranges cover 1 to 36 without gap or
// overlap, so a count matches one row at most and row order does not affect the answer. For 20 the
// first five rows fail and {20, 20} matches. Its waits add up: kByeFish is due 1.0 s after the
// drop, kComeSurf at 1.5 s and kLevelBeach1 at 3.3 s.
const Progression* progressionFor(int placedCount) {
  for (const Progression& row : kProgressions) {
    // Both ends are inclusive: 7 still belongs to {1, 7}, while 8 goes on to the row that names
    // kByeShelf before kLevelSea2. A new range must keep clear of its neighbours, or the earlier
    // row hides the later one.
    if (placedCount >= row.firstCount && placedCount <= row.lastCount) return &row;
  }
  // Counts below 1 and above 36 end here, so the caller has to test for null. Count 0 has no row
  // because no drop produces it, which means the pair that arrives at 0 has to be brought in by
  // other means than a progression.
  return nullptr;
}

// Searches by value because the tags have gaps (51, 52, 55, 56 and so on) and cannot serve as an
// index. It expects the object's own tag: a placed object's tag, such as 51 + 200 = 251, has no
// row.
const Reward* rewardByTag(int tag) {
  for (const Reward& row : kRewards) {
    // Tags are unique in the table, so the first match is the only one. Tag 62 finds the reward of
    // the object 62, although the outline of object 60 carries 62 as well.
    if (row.tag == tag) return &row;
  }
  // Null for a tag that belongs to no object, for example 53, the outline of 51; the caller must
  // test before reading the row.
  return nullptr;
}

}  // namespace seabeach
