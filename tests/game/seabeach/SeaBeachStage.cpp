/*
 * Holds the expected data for the sea-and-beach tests and the fixture code that plays the screen
 * through simulated touches. open() starts a screen and ties each row of kRows to its object and
 * outline by child position; the other helpers then work by row index. Placing a thing runs in a
 * fixed order: waitForArrival() steps frames until the pair rests, drag() sends the touches, and
 * placedCount() confirms the result. The remaining look-ups read the stage's current layer or its
 * recorded audio calls, so their answers change as the screen moves on.
 */
#include "tests/game/seabeach/SeaBeachStage.h"

#include <cstdlib>

#include "Classes/seabeach/TreeAndSandLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace seabeach_test {

// clang-format off
const ThingRow kRows[kThings] = {
    // tag object               left   outline               outline from outline to   placed stem           n  word     box left box at     word at
    {51,  "s24shellthree1.png", false, "s24shellline6.png",  {-760, 121}, {264, 121},  "s24shellthreebig",   3, "big",   true,  {449, 162},  {449, 162}},
    {52,  "s24shellthree0.png", true,  "s24shellline5.png",  {1998, 83},  {974, 83},   "s24shellthreesmall", 3, "small", false, {854, 106},  {854, 104}},
    {55,  "s24shellfour1.png",  false, "s24shellline8.png",  {1764, 306}, {740, 306},  "s24shellfourbig",    3, "big",   false, {631, 391},  {631, 391}},
    {56,  "s24shellfour0.png",  true,  "s24shellline7.png",  {-909, 469}, {115, 469},  "s24shellfoursmall",  3, "small", true,  {212, 528},  {212, 528}},
    {59,  "s24shelltwo1.png",   false, "s24shellline4.png",  {1996, 493}, {972, 493},  "s24shelltwobig",     3, "big",   false, {794, 531},  {794, 531}},
    {60,  "s24shelltwo0.png",   true,  "s24shellline3.png",  {-931, 157}, {93, 157},   "s24shelltwosmall",   3, "small", true,  {213, 208},  {213, 208}},
    {62,  "s24shellone1.png",   false, "s24shellline2.png",  {-666, 348}, {358, 348},  "s24shellonebig",     3, "big",   true,  {514, 433},  {514, 433}},
    {63,  "s24shellone0.png",   true,  "s24shellline1.png",  {2118, 273}, {1094, 273}, "s24shellonesmall",   3, "small", false, {981, 329},  {981, 329}},
    {66,  "s24coraltwo1.png",   false, "s24coralline4.png",  {2108, 330}, {1084, 330}, "s24coraltwotall",    2, "tall",  false, {900, 514},  {900, 514}},
    {67,  "s24coraltwo0.png",   true,  "s24coralline3.png",  {1893, 162}, {869, 162},  "s24coraltwoshort",   2, "short", false, {706, 281},  {706, 281}},
    {70,  "s24coralone1.png",   false, "s24coralline2.png",  {-731, 350}, {290, 250},  "s24coralonetall",    2, "tall",  true,  {460, 485},  {460, 485}},
    {71,  "s24coralone0.png",   true,  "s24coralline1.png",  {-502, 145}, {522, 145},  "s24coraloneshort",   2, "short", true,  {703, 242},  {703, 242}},
    {74,  "s24fishtwo0.png",    true,  "s24fishline3.png",   {2024, 492}, {1000, 492}, "s24fishtwofat",      3, "fat",   false, {827, 527},  {827, 527}},
    {75,  "s24fishtwo1.png",    false, "s24fishline4.png",   {1936, 385}, {912, 385},  "s24fishtwothin",     3, "thin",  false, {717, 459},  {717, 459}},
    {78,  "s24fishthree0.png",  true,  "s24fishline5.png",   {-637, 229}, {387, 229},  "s24fishthreefat",    3, "fat",   true,  {538, 313},  {538, 313}},
    {79,  "s24fishthree1.png",  false, "s24fishline6.png",   {1797, 155}, {773, 155},  "s24fishthreethin",   3, "thin",  true,  {899, 219},  {899, 219}},
    {82,  "s24fishfour0.png",   true,  "s24fishline7.png",   {2138, 215}, {1114, 215}, "s24fishfourfat",     3, "fat",   false, {964, 297},  {964, 297}},
    {83,  "s24fishfour1.png",   false, "s24fishline8.png",   {-845, 52},  {179, 52},   "s24fishfourthin",    3, "thin",  true,  {302, 116},  {302, 116}},
    {86,  "s24fishone0.png",    true,  "s24fishline1.png",   {-826, 403}, {198, 403},  "s24fishonefat",      3, "fat",   true,  {364, 525},  {364, 525}},
    {87,  "s24fishone1.png",    false, "s24fishline2.png",   {-548, 513}, {476, 513},  "s24fishonethin",     3, "thin",  false, {273, 545},  {273, 545}},
    {90,  "s24crabone1.png",    false, "s24crabline2.png",   {1684, 344}, {660, 344},  "s24crabonebig",      2, "big",   true,  {829, 442},  {829, 442}},
    {91,  "s24crabone0.png",    true,  "s24crabline1.png",   {-806, 259}, {218, 259},  "s24crabonesmall",    2, "small", false, {106, 327},  {106, 327}},
    {94,  "s24crabthree1.png",  false, "s24crabline6.png",   {-805, 414}, {219, 414},  "s24crabthreebig",    2, "big",   true,  {429, 503},  {429, 503}},
    {95,  "s24crabthree0.png",  true,  "s24crabline5.png",   {2149, 345}, {1125, 345}, "s24crabthreesmall",  2, "small", false, {996, 408},  {996, 408}},
    {98,  "s24crabtwo1.png",    false, "s24crabline4.png",   {-693, 87},  {331, 87},   "s24crabtwobig",      3, "big",   true,  {494, 207},  {494, 207}},
    {99,  "s24crabtwo0.png",    true,  "s24crabline3.png",   {1568, 226}, {544, 226},  "s24crabtwosmall",    3, "small", false, {417, 285},  {417, 285}},
    {102, "s24crabfour1.png",   false, "s24crabline8.png",   {1995, 196}, {971, 196},  "s24crabfourbig",     2, "big",   false, {802, 280},  {802, 280}},
    {103, "s24crabfour0.png",   true,  "s24crabline7.png",   {1796, 64},  {772, 64},   "s24crabfoursmall",   2, "small", false, {645, 128},  {645, 128}},
    {106, "s24treetwo0.png",    false, "s24treeline3.png",   {1873, 125}, {849, 125},  "s24treetwoshort",    2, "short", true,  {1000, 275}, {1000, 275}},
    {107, "s24treetwo1.png",    true,  "s24treeline4.png",   {1981, 389}, {957, 389},  "s24treetwotall",     2, "tall",  false, {692, 505},  {692, 505}},
    {110, "s24treeone1.png",    true,  "s24treeline2.png",   {-608, 381}, {416, 381},  "s24treeonetall",     2, "tall",  true,  {630, 518},  {630, 518}},
    {111, "s24treeone0.png",    false, "s24treeline1.png",   {-784, 129}, {240, 129},  "s24treeoneshort",    2, "short", true,  {419, 254},  {419, 254}},
    {114, "s24peopletwo0.png",  true,  "s24peopleline3.png", {2120, 246}, {1096, 246}, "s24peopletwofat",    2, "fat",   false, {886, 405},  {886, 405}},
    {115, "s24peopletwo1.png",  false, "s24peopleline4.png", {1842, 368}, {818, 368},  "s24peopletwothin",   2, "thin",  false, {642, 504},  {642, 504}},
    {118, "s24peopleone0.png",  true,  "s24peopleline1.png", {-831, 200}, {193, 200},  "s24peopleonefat",    2, "fat",   true,  {339, 398},  {339, 398}},
    {119, "s24peopleone1.png",  false, "s24peopleline2.png", {-621, 386}, {403, 386},  "s24peopleonethin",   2, "thin",  true,  {580, 520},  {580, 520}},
};
// clang-format on

const std::vector<std::string> kSheets = {
    "TreeAndSandLayer/image/ipad/s24allcoral-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allcrab-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allfish-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allshelf-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24alltree-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24people-ipad.plist",
    "ListenGame/image/winLayer/s13winlionimg-ipad.plist",
};

// The word alone picks the sound, so rows with the same word share one file: "big" gives
// "TreeAndSandLayer/mp3/pubbig.ogg" for a shell and a crab alike.
std::string wordSound(const ThingRow& row) {
  return std::string("TreeAndSandLayer/mp3/pub") + row.word + ".ogg";
}

// Predicts the first draw after seeding with the given second. lrand48() is never negative, so the
// remainder 0 to 3 becomes bubble 1 to 4; a draw of 10 gives 10 % 4 + 1 = 3. The generator is
// shared by the whole process, so calling this also reseeds it for whatever draws next.
std::string bubbleSoundFor(long wallClockSeconds) {
  srand48(wallClockSeconds);
  return "TreeAndSandLayer/mp3/s24bubble" + std::to_string(lrand48() % 4 + 1) + ".ogg";
}

// Tag 51 has startsLeft false and belongs at (840, 690); its partner 52 belongs at (440, 690).
engine::Vec2 plateOf(const ThingRow& row) {
  return row.startsLeft ? kLeftPlate : kRightPlate;
}

// Before the catalogue: the background, two plates and the back button.
constexpr size_t kFirstCatalogueChild = 4;

// Needs to run before object() or outline(), which hold null until then. A failed ASSERT here
// returns from open() only, and the calling test carries on unless it checks for the fatal failure
// itself.
void SeaBeachTest::open() {
  if (stage.scene()) {
    // Through an empty scene, so that the screen being left is gone (its exit stops the music)
    // before the new one starts its own.
    engine::Director::instance().replaceScene(engine::Scene::create());
    // The frame lets the empty scene take over before the next replaceScene(); without it both
    // replacements would fall into the same frame.
    stage.frame();
    engine::Director::instance().replaceScene(TreeAndSandLayer::scene());
    stage.frame();
  } else {
    stage.run(TreeAndSandLayer::scene());
  }
  engine::Node* layer = stage.layer();
  ASSERT_NE(layer, nullptr);
  // Guards the indexing below, which reaches child 4 + 72 - 1 = 75. Extra children are accepted
  // here; the set-up test checks the exact number.
  ASSERT_GE(layer->getChildrenCount(), kFirstCatalogueChild + 2 * kThings);
  const std::vector<engine::Node*>& children = layer->getChildren();
  for (int i = 0; i < kThings; ++i) {
    // Pair by pair: the two objects, then their two outlines.
    const size_t pairStart = kFirstCatalogueChild + 4 * static_cast<size_t>(i / 2);
    // For i = 7 the pair starts at 4 + 4 * 3 = 16, so the object is child 17 and the outline child
    // 19. The RefPtr members keep both sprites alive after the layer lets go of them.
    objects_[i] = dynamic_cast<engine::Sprite*>(children[pairStart + i % 2]);
    outlines_[i] = dynamic_cast<engine::Sprite*>(children[pairStart + 2 + i % 2]);
    // The cast yields null for a child that is not a sprite, so a shifted child order tends to
    // stop here, with the row's tag in the message.
    ASSERT_TRUE(objects_[i] && outlines_[i]) << "catalogue sprite of tag " << kRows[i].tag;
  }
}

// Searches object tags only. 62 therefore gives row 6, although the outline of tag 60 carries the
// same number, and 53, which only an outline has, counts as a failure.
int SeaBeachTest::indexOf(int tag) const {
  for (int i = 0; i < kThings; ++i) {
    if (kRows[i].tag == tag) return i;
  }
  ADD_FAILURE() << "no thing tagged " << tag;
  // ADD_FAILURE() does not stop the test, so a valid index goes back to keep the caller's array
  // access in range.
  return 0;
}

// Takes the layer's first child, so it holds only while the background stays at the front of the
// child list. Null means no layer, no children, or a first child that is not a sprite.
engine::Sprite* SeaBeachTest::background() const {
  engine::Node* layer = stage.layer();
  if (!layer || layer->getChildren().empty()) return nullptr;
  return dynamic_cast<engine::Sprite*>(layer->getChildren().front());
}

int SeaBeachTest::placedCount() const {
  auto* layer = dynamic_cast<TreeAndSandLayer*>(stage.layer());
  // -1 tells "another screen is showing" apart from 0, "nothing placed yet".
  return layer ? layer->getPlacedCount() : -1;
}

// Checks before it steps, so a pair already at rest costs no frame. Both positions must match
// exactly in the same check, since the object and its outline may settle at different times.
bool SeaBeachTest::waitForArrival(int i, double limit) {
  for (double waited = 0; waited <= limit; waited += testing_support::StageHarness::kFrame) {
    if (object(i)->getPosition() == plateOf(kRows[i]) &&
        outline(i)->getPosition() == kRows[i].outlineTo) {
      return true;
    }
    stage.frame();
  }
  return false;
}

// The start point is measured once, before the press, because the object may follow the finger
// afterwards. A drag from (440, 690) to (974, 83) passes through (707, 386.5), so the screen sees
// a move on the way as well as the one at the target.
void SeaBeachTest::drag(int i, engine::Vec2 to, int finger) {
  const engine::Vec2 from = stage.centreOf(object(i));
  stage.press(from.x, from.y, finger);
  stage.move((from.x + to.x) / 2, (from.y + to.y) / 2, finger);
  stage.move(to.x, to.y, finger);
  stage.release(to.x, to.y, finger);
}

// `count` is a total, not a number to add: with 3 placed, placeUpTo(5) places rows 3 and 4, and
// placeUpTo(2) does nothing. The sea-and-beach screen must be showing, as the -1 from
// placedCount() is no row index.
void SeaBeachTest::placeUpTo(int count) {
  for (int i = placedCount(); i < count; ++i) {
    ASSERT_TRUE(waitForArrival(i)) << "tag " << kRows[i].tag << " never arrived";
    // The drop point is the outline's current position, so the arrival has to be complete before
    // the drag starts.
    dragOntoOutline(i);
    // No frame runs between the release and this check, so the placement has to be counted while
    // the release is handled.
    ASSERT_EQ(placedCount(), i + 1) << "tag " << kRows[i].tag << " was not placed";
  }
}

// Keeps the order of play and drops other audio calls, such as those for the music. A looping
// bubble reads as its path plus " (loop)", so tests can compare the whole list at once.
std::vector<std::string> SeaBeachTest::effects() const {
  std::vector<std::string> out;
  for (const auto& call : stage.audio().calls()) {
    if (call.op == "playEffect") out.push_back(call.path + (call.loop ? " (loop)" : ""));
  }
  return out;
}

// Looks at direct children only and returns the first match. For "s24plate.png", which both plates
// show, that is the left plate, added first.
engine::Sprite* SeaBeachTest::spriteShowing(const std::string& image) const {
  engine::Node* layer = stage.layer();
  if (!layer) return nullptr;
  for (engine::Node* child : layer->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->imageName() == image) return sprite;
  }
  return nullptr;
}

// A LoadingLayer is itself the scene, so it is tested before the layer is asked for; for other
// scenes the layer's type name identifies the screen. An empty string means there is no scene or
// no layer.
std::string SeaBeachTest::screen() const {
  engine::Scene* scene = stage.scene();
  if (!scene) return "";
  if (dynamic_cast<LoadingLayer*>(scene)) return scene->typeName();
  engine::Node* layer = stage.layer();
  return layer ? layer->typeName() : "";
}

}  // namespace seabeach_test
