/*
 * Writes out what the game must show and gives the tests the steps to play it. The tables hold
 * words, positions, sequences and answer rows apart from the game's own, so a change there fails a
 * test instead of moving both sides. A run goes from open to start, which fixes the random layout
 * through the clock, and then to waitForHand, since taps count as answers only once the hand is
 * there; reach chains these steps. The queries at the end read the layer and the audio log.
 */
#include "tests/game/listen/ListenStage.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "Classes/listen/ListenGameScene.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace listen_test {
namespace {

const WordFiles kBig{"big", "s23bigapple.png", "s23big.png", "ListenGame/mp3/pubbig.ogg"};
const WordFiles kSmall{"small", "s23smallapple.png", "s23small.png", "ListenGame/mp3/pubsmall.ogg"};
const WordFiles kTall{"tall", "s23talltree.png", "s23tall.png", "ListenGame/mp3/pubtall.ogg"};
const WordFiles kShort{"short", "s23shorttree.png", "s23short.png", "ListenGame/mp3/pubshort.ogg"};
const WordFiles kFat{"fat", "s23fatboy.png", "s23fat.png", "ListenGame/mp3/pubfat.ogg"};
const WordFiles kThin{"thin", "s23thinboy.png", "s23thin.png", "ListenGame/mp3/pubthin.ogg"};

// Boards 11.. in order, per layout.
const std::vector<const WordFiles*> kFourBoardWords[] = {
    {&kBig, &kSmall, &kThin, &kFat},
    {&kThin, &kTall, &kFat, &kShort},
    {&kTall, &kShort, &kBig, &kSmall},
};
const std::vector<const WordFiles*> kSixBoardWords[] = {
    {&kTall, &kSmall, &kFat, &kShort, &kBig, &kThin},
    {&kShort, &kBig, &kTall, &kFat, &kThin, &kSmall},
    {&kTall, &kFat, &kSmall, &kThin, &kBig, &kShort},
};

// Four boards are numbered down the columns and six along the rows, so board 12 stands at (440,
// 300) at level 3 but at (640, 600) at level 4.
const engine::Vec2 kFourBoards[] = {{440, 600}, {440, 300}, {840, 600}, {840, 300}};
const engine::Vec2 kSixBoards[] = {{240, 600}, {640, 600}, {1040, 600},
                                   {240, 300}, {640, 300}, {1040, 300}};

// [layout - 1][level - 1]
const std::vector<int> kSequences[3][6] = {
    {{12}, {12, 13}, {12, 13, 14}, {15}, {15, 11}, {15, 11, 13}},
    {{11}, {11, 14}, {11, 14, 13}, {12}, {12, 14}, {12, 14, 16}},
    {{13}, {13, 14}, {13, 14, 12}, {11}, {11, 16}, {11, 16, 14}},
};

}  // namespace

// at() throws for a board the level does not have, such as 15 at level 3. The layout is not
// checked and must be 1 to 3.
const WordFiles& wordOn(int layout, int level, int board) {
  const auto& words = level <= 3 ? kFourBoardWords[layout - 1] : kSixBoardWords[layout - 1];
  return *words.at(static_cast<size_t>(board - 11));
}

engine::Vec2 boardAt(int level, int board) {
  const size_t index = static_cast<size_t>(board - 11);
  return level <= 3 ? kFourBoards[index] : kSixBoards[index];
}

// The word stands 100 beyond its board: a top board at y 600 gives 700, a bottom one at 300 gives
// 200.
engine::Vec2 wordAt(int level, int board) {
  const engine::Vec2 at = boardAt(level, board);
  return engine::Vec2(at.x, at.y == 600 ? 700 : 200);
}

const std::vector<int>& sequenceOf(int layout, int level) {
  return kSequences[layout - 1][level - 1];
}

// A row gives layout, level, step, expected board, test order, and the depths of the right and the
// wrong word. Step 0 marks the single row of level 1 or 4, which serves any step. Only layout 3,
// level 4 has two different depths.
const std::vector<Block>& answerBlocks() {
  static const std::vector<Block> blocks = {
      {1, 1, 0, 12, {12, 11, 13, 14}, 5, 5},         {1, 2, 1, 12, {12, 11, 13, 14}, 5, 5},
      {1, 2, 2, 13, {13, 11, 12, 14}, 5, 5},         {1, 3, 1, 12, {12, 11, 13, 14}, 5, 5},
      {1, 3, 2, 13, {13, 11, 12, 14}, 5, 5},         {1, 3, 3, 14, {14, 11, 12, 13}, 5, 5},
      {1, 4, 0, 15, {15, 11, 12, 13, 14, 16}, 5, 5}, {1, 5, 1, 15, {15, 11, 12, 13, 14, 16}, 5, 5},
      {1, 5, 2, 11, {11, 13, 12, 14, 15, 16}, 5, 5}, {1, 6, 1, 15, {15, 11, 12, 13, 14, 16}, 5, 5},
      {1, 6, 2, 11, {11, 13, 12, 14, 15, 16}, 5, 5}, {1, 6, 3, 13, {13, 11, 12, 14, 15, 16}, 5, 5},
      {2, 1, 0, 11, {11, 12, 13, 14}, 5, 5},         {2, 2, 1, 11, {11, 12, 13, 14}, 5, 5},
      {2, 2, 2, 14, {14, 11, 12, 13}, 5, 5},         {2, 3, 1, 11, {11, 12, 13, 14}, 5, 5},
      {2, 3, 2, 14, {14, 11, 12, 13}, 5, 5},         {2, 3, 3, 13, {13, 11, 12, 14}, 5, 5},
      {2, 4, 0, 12, {12, 11, 15, 13, 14, 16}, 5, 5}, {2, 5, 1, 12, {12, 11, 15, 13, 14, 16}, 5, 5},
      {2, 5, 2, 14, {14, 13, 12, 11, 15, 16}, 5, 5}, {2, 6, 1, 12, {12, 11, 15, 13, 14, 16}, 5, 5},
      {2, 6, 2, 14, {14, 13, 12, 11, 15, 16}, 5, 5}, {2, 6, 3, 16, {16, 11, 12, 14, 15, 13}, 5, 5},
      {3, 1, 0, 13, {13, 11, 12, 14}, 3, 3},         {3, 2, 1, 13, {13, 11, 12, 14}, 3, 3},
      {3, 2, 2, 14, {14, 11, 12, 13}, 3, 3},         {3, 3, 1, 13, {13, 11, 12, 14}, 3, 3},
      {3, 3, 2, 14, {14, 11, 12, 13}, 3, 3},         {3, 3, 3, 12, {12, 11, 14, 13}, 3, 3},
      {3, 4, 0, 11, {11, 12, 15, 13, 14, 16}, 5, 3}, {3, 5, 1, 11, {11, 12, 15, 13, 14, 16}, 5, 5},
      {3, 5, 2, 16, {16, 13, 12, 11, 15, 14}, 5, 5}, {3, 6, 1, 11, {11, 12, 15, 13, 14, 16}, 3, 3},
      {3, 6, 2, 16, {16, 13, 12, 11, 15, 14}, 3, 3}, {3, 6, 3, 14, {14, 11, 12, 16, 15, 13}, 3, 3},
  };
  return blocks;
}

std::string str(const Block& block) {
  return "layout " + std::to_string(block.layout) + ", level " + std::to_string(block.level) +
         ", step " + (block.step == 0 ? std::string("any") : std::to_string(block.step));
}

void PrintTo(const Block& block, std::ostream* out) {
  *out << str(block);
}

// Tries one second after another as the seed until the first number drawn, modulo 3, is the wanted
// one; draw 1 gives layout 2. This works only while the game seeds and draws in the same way. A
// draw outside 0 to 2 would search without end. Found seconds are kept for later calls, but a
// search reseeds the generator the whole process shares.
long clockGiving(int draw) {
  static std::map<int, long> found;
  if (auto it = found.find(draw); it != found.end()) return it->second;
  for (long seconds = 1767225600;; ++seconds) {
    srand48(seconds);
    if (lrand48() % 3 == draw) return found[draw] = seconds;
  }
}

void ListenTest::open() {
  stage.run(ListenGameScene::scene());
}

ListenGameScene* ListenTest::game() const {
  return dynamic_cast<ListenGameScene*>(stage.layer());
}

std::string ListenTest::frameOf(const engine::Node* node) const {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->imageName() : "";
}

void ListenTest::start(int layout) {
  // The clock has to be set first, because the tap builds level 1 and draws its layout at once.
  stage.setWallClock(clockGiving(layout - 1));
  stage.tap(kStartButton);
}

void ListenTest::waitForHand(double limit) {
  ASSERT_GE(secondsUntil([this] { return game() && game()->isTouchOpen(); }, limit), 0)
      << "no hand within " << limit << " s";
}

void ListenTest::answerRight(int layout, int level, int fromStep) {
  const std::vector<int>& boards = sequenceOf(layout, level);
  for (size_t k = static_cast<size_t>(fromStep - 1); k < boards.size(); ++k) {
    tapBoard(level, boards[k]);
  }
}

void ListenTest::reach(int layout, int level, int step) {
  open();
  start(layout);
  // Touches stay closed until a level shows its hand, so the wait comes before the taps, both for
  // the levels passed and for the one reached.
  for (int passed = 1; passed < level; ++passed) {
    waitForHand();
    answerRight(layout, passed);
  }
  waitForHand();
  const std::vector<int>& boards = sequenceOf(layout, level);
  // Answers the words before the wanted step: step 3 taps two boards, steps 0 and 1 none. Step 0
  // also skips the step check below, for levels where the step does not matter.
  for (int k = 1; k < step; ++k) tapBoard(level, boards[static_cast<size_t>(k - 1)]);
  // Lets the words of those taps be heard before the test listens.
  if (step > 1) stage.advance(0.6);
  ASSERT_EQ(game()->getLevel(), level);
  ASSERT_EQ(game()->getBoardLayout(), layout);
  if (step > 0) {
    ASSERT_EQ(game()->getAnswerStep(), step);
  }
  ASSERT_TRUE(game()->isTouchOpen());
}

// The condition is tested before the first frame, so one that already holds gives 0. If it never
// holds within the limit the result is -1, which is why callers check for at least 0.
double ListenTest::secondsUntil(const std::function<bool()>& done, double limit) {
  const long frames = std::lround(limit / testing_support::StageHarness::kFrame);
  for (long i = 0; i <= frames; ++i) {
    if (done()) return i * testing_support::StageHarness::kFrame;
    stage.frame();
  }
  return -1;
}

std::vector<engine::Node*> ListenTest::children() const {
  engine::Node* layer = stage.layer();
  return layer ? layer->getChildren() : std::vector<engine::Node*>{};
}

std::vector<engine::Node*> ListenTest::addedSince(const std::vector<engine::Node*>& before) const {
  std::vector<engine::Node*> added;
  for (engine::Node* child : children()) {
    bool old = false;
    for (engine::Node* seen : before) old = old || seen == child;
    if (!old) added.push_back(child);
  }
  return added;
}

// The depth separates sprites that share a picture, such as a lit word at 3 and the same word at 5
// after a right answer.
std::vector<engine::Sprite*> ListenTest::spritesShowing(const std::string& frame, int z) const {
  std::vector<engine::Sprite*> found;
  for (engine::Node* child : children()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->imageName() == frame && sprite->getZOrder() == z) found.push_back(sprite);
  }
  return found;
}

// Paths come in the order of the calls, repeats included, from the log as it stands. timesPlayed
// counts in this list, so a test compares with a count taken earlier.
std::vector<std::string> ListenTest::effects() const {
  std::vector<std::string> out;
  for (const auto& call : stage.audio().calls()) {
    if (call.op == "playEffect") out.push_back(call.path);
  }
  return out;
}

int ListenTest::timesPlayed(const std::string& path) const {
  int count = 0;
  for (const std::string& played : effects()) count += played == path ? 1 : 0;
  return count;
}

// A missing label gives an empty string, which a test can tell from a score of 0.
std::string ListenTest::scoreText() const {
  auto* label = dynamic_cast<engine::Label*>(node(ListenGameScene::kTagScoreLabel));
  return label ? label->getString() : "";
}

// The loading screen is itself the scene, so it is recognised before the layer inside the scene is
// asked.
std::string ListenTest::runningLayer() const {
  engine::Scene* scene = stage.scene();
  if (!scene) return "";
  if (std::string(scene->typeName()) == "LoadingLayer") return "LoadingLayer";
  return stage.layer() ? stage.layer()->typeName() : "";
}

}  // namespace listen_test
