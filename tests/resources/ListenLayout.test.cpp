// The listen game's art against the places the screen puts it: every tap is judged by bounding
// boxes, so the boards must not overlap and the start button must not reach a level-1 board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// `at` is the centre of the board, because boardBox leaves boxAt its default anchor. The tag is
// only unique within one set of boards.
struct Board {
  int tag;
  Point at;
};

// Tags run down the columns here (11 above 12, 13 above 14) but along the rows in the set of six,
// so tag 12 is a bottom board in one and a top board in the other. A tag therefore needs its board
// count to be turned into a place.
const std::vector<Board> kFourBoards = {
    {11, {440, 600}}, {12, {440, 300}}, {13, {840, 600}}, {14, {840, 300}}};
const std::vector<Board> kSixBoards = {{11, {240, 600}}, {12, {640, 600}}, {13, {1040, 600}},
                                       {14, {240, 300}}, {15, {640, 300}}, {16, {1040, 300}}};
// Only the width is stretched. Columns stand 400 apart and rows 300 apart, so the board frame may
// be at most 320 wide (320 x 1.25 = 400) and 300 high before neighbours overlap.
constexpr double kBoardScaleX = 1.25;
// Compared for equality with a board's y to choose the word's height, so it must stay the same
// number as the top row in both sets of boards.
constexpr double kTopRowY = 600;
constexpr double kTopWordY = 700, kBottomWordY = 200;

struct Word {
  const char* word;
  const char* picture;
  const char* wordPicture;
};

const Word kBig{"big", "s23bigapple.png", "s23big.png"};
const Word kSmall{"small", "s23smallapple.png", "s23small.png"};
const Word kTall{"tall", "s23talltree.png", "s23tall.png"};
const Word kShort{"short", "s23shorttree.png", "s23short.png"};
const Word kFat{"fat", "s23fatboy.png", "s23fat.png"};
const Word kThin{"thin", "s23thinboy.png", "s23thin.png"};

// What stands on each board in each layout, and where the picture stands (small apples higher).
struct BoardPicture {
  int boards;  // 4 (levels 1-3) or 6 (levels 4-6)
  int layout;
  int board;
  const Word* word;
  // Centre of the picture, kept apart from the board's own centre because the two can differ.
  Point at;
};

// Each row repeats its board's centre from the sets above, except that the small apple stands 50
// higher, so moving a board means changing its rows here too. The four-board layouts use two pairs
// of opposites each, the six-board ones all six words.
const BoardPicture kLayouts[] = {
    {4, 1, 11, &kBig, {440, 600}},    {4, 1, 12, &kSmall, {440, 350}},
    {4, 1, 13, &kThin, {840, 600}},   {4, 1, 14, &kFat, {840, 300}},
    {4, 2, 11, &kThin, {440, 600}},   {4, 2, 12, &kTall, {440, 300}},
    {4, 2, 13, &kFat, {840, 600}},    {4, 2, 14, &kShort, {840, 300}},
    {4, 3, 11, &kTall, {440, 600}},   {4, 3, 12, &kShort, {440, 300}},
    {4, 3, 13, &kBig, {840, 600}},    {4, 3, 14, &kSmall, {840, 350}},
    {6, 1, 11, &kTall, {240, 600}},   {6, 1, 12, &kSmall, {640, 650}},
    {6, 1, 13, &kFat, {1040, 600}},   {6, 1, 14, &kShort, {240, 300}},
    {6, 1, 15, &kBig, {640, 300}},    {6, 1, 16, &kThin, {1040, 300}},
    {6, 2, 11, &kShort, {240, 600}},  {6, 2, 12, &kBig, {640, 600}},
    {6, 2, 13, &kTall, {1040, 600}},  {6, 2, 14, &kFat, {240, 300}},
    {6, 2, 15, &kThin, {640, 300}},   {6, 2, 16, &kSmall, {1040, 350}},
    {6, 3, 11, &kTall, {240, 600}},   {6, 3, 12, &kFat, {640, 600}},
    {6, 3, 13, &kSmall, {1040, 650}}, {6, 3, 14, &kThin, {240, 300}},
    {6, 3, 15, &kBig, {640, 300}},    {6, 3, 16, &kShort, {1040, 300}},
};

struct Start {
  const char* frame;
  Point at;
  double scale;
  // The button is tested turned this far to either side.
  int wobbleDegrees;
};
const Start kStart{"ok.png", {1045, 205}, 0.8, 20};

struct Prompt {
  const char* frame;
  Point at;
};
const Prompt kPrompts[] = {{"s23ear1.png", {400, 85}},
                           {"s23ear2.png", {400, 85}},
                           {"s23hand1.png", {880, 85}},
                           {"s23hand2.png", {880, 85}},
                           {"s23hand3.png", {880, 85}}};

// The score the game writes (Arial 70) beside the star that rests on it.
constexpr Point kScoreAt{680, 90};
constexpr Point kScoreStarAt{595, 90};
// Free stage units wanted between the star's visible right edge and the left edge of the score's
// box.
constexpr double kScoreGap = 4;
// A tall tree is slender, and much higher than the short one beside it.
constexpr double kTallOverWide = 1.8;
constexpr double kTallOverShort = 1.8;

constexpr double kBoardMargin = 12;   // a picture keeps this far inside its board's edge
constexpr double kHighlightRim = 10;  // the highlight shows at least this much around a board

const std::vector<Board>& boardsOf(int count) {
  // Any count other than 4 gives the six boards, so callers pass only 4 or 6.
  return count == 4 ? kFourBoards : kSixBoards;
}

Point boardAt(int count, int tag) {
  for (const Board& b : boardsOf(count)) {
    if (b.tag == tag) return b.at;
  }
  // Records the failure without ending the test; the caller then carries on with (0, 0), so later
  // failures for the same row may only follow from this one.
  ADD_FAILURE() << "no board " << tag << " among " << count;
  return {};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own `art`. boardBox
// is the one place that applies the board's stretch, which keeps the tests agreed on how large a
// board is.
class ListenLayout : public ::testing::Test {
 protected:
  ScreenArt art{"listen game", kListenSheets};
  Box boardBox(Point at, engine::Size board) const { return boxAt(at, board, kBoardScaleX, 1); }
};

TEST_F(ListenLayout, BoardsStayOnTheStageAndApart) {
  std::optional<engine::Size> board = art.size("s23board.png");
  // The size is dereferenced below, so the test has to stop here if the frame was not found.
  ASSERT_TRUE(board);
  for (int count : {4, 6}) {
    const std::vector<Board>& boards = boardsOf(count);
    for (size_t i = 0; i < boards.size(); ++i) {
      const Box a = boardBox(boards[i].at, *board);
      EXPECT_TRUE(inside(a, kStage))
          << count << " boards: board " << boards[i].tag << " " << str(a) << " leaves the stage";
      // Starting after i compares each pair once and never a board with itself: 6 pairs for four
      // boards, 15 for six.
      for (size_t j = i + 1; j < boards.size(); ++j) {
        EXPECT_FALSE(overlap(a, boardBox(boards[j].at, *board)))
            << count << " boards: boards " << boards[i].tag << " and " << boards[j].tag
            << " overlap, so a tap between them picks by test order";
      }
    }
  }
}

TEST_F(ListenLayout, StartButtonIsFingerSizedAndNeverReachesALevelOneBoard) {
  std::optional<engine::Size> button = art.size(kStart.frame);
  std::optional<engine::Size> board = art.size("s23board.png");
  ASSERT_TRUE(button && board);
  // Allows 5 percent under the finger size: 120 x 0.95 = 114, so at scale 0.8 the shorter side of
  // the frame must be at least 142.5.
  EXPECT_GE(std::min(button->width, button->height) * kStart.scale, kMinFinger * 0.95)
      << "start button " << button->width << "x" << button->height << " at scale " << kStart.scale;
  // The touch that taps the button is judged against the new boards too.
  for (int degrees = -kStart.wobbleDegrees; degrees <= kStart.wobbleDegrees; degrees += 5) {
    // Turning widens the box, so the upright button alone would not be enough. One that is 120 x
    // 120 after scaling fills about 154 x 154 at 20 degrees. The loop tries nine angles, from -20
    // to 20 in steps of 5.
    const Box b =
        boxAt(kStart.at, button->width, button->height, kStart.scale, kStart.scale, degrees);
    for (const Board& level1 : kFourBoards) {
      EXPECT_FALSE(overlap(b, boardBox(level1.at, *board)))
          << "start button turned " << degrees << " degrees " << str(b) << " reaches board "
          << level1.tag;
    }
  }
}

TEST_F(ListenLayout, PicturesStandOnTheirBoardsAndTheirWordsKeepClearOfThem) {
  std::optional<engine::Size> board = art.size("s23board.png");
  ASSERT_TRUE(board);
  for (const BoardPicture& row : kLayouts) {
    SCOPED_TRACE(std::to_string(row.boards) + " boards, layout " + std::to_string(row.layout) +
                 ", board " + std::to_string(row.board) + " (" + row.word->word + ")");
    std::optional<Picture> picture = art.get(row.word->picture);
    std::optional<Picture> word = art.get(row.word->wordPicture);
    // Goes on to the next row, so one missing picture does not hide trouble on the other boards.
    if (!picture || !word) continue;
    // Needed beside the box checks: visibleBox gives a mere point for an empty picture, and a
    // point on the board would pass them.
    EXPECT_TRUE(showsSomething(*picture)) << row.word->picture << " shows nothing";
    EXPECT_TRUE(showsSomething(*word)) << row.word->wordPicture << " shows nothing";
    const Point boardPos = boardAt(row.boards, row.board);
    const Box panel = boardBox(boardPos, *board);
    // The board's box drawn in by the margin on all four sides; a board (240, 150)-(640, 450)
    // leaves (252, 162)-(628, 438) for the picture.
    const Box within{panel.x0 + kBoardMargin, panel.y0 + kBoardMargin, panel.x1 - kBoardMargin,
                     panel.y1 - kBoardMargin};
    const Box seen = visibleBox(*picture, row.at);
    EXPECT_TRUE(inside(seen, within))
        << row.word->picture << " shows at " << str(seen) << ", off its board " << str(panel);
    // Words go to the outer side of their board, 100 from its centre: above it in the top row (600
    // to 700), below it in the bottom row (300 to 200).
    const Point wordAt{boardPos.x, boardPos.y == kTopRowY ? kTopWordY : kBottomWordY};
    const Box wordSeen = visibleBox(*word, wordAt);
    // Compares visible pixels rather than whole frames, so transparent borders may cross.
    EXPECT_FALSE(overlap(wordSeen, seen))
        << "word " << row.word->wordPicture << " at " << str(wordAt) << " covers its picture";
    EXPECT_TRUE(inside(wordSeen, kStage))
        << "word " << row.word->wordPicture << " at " << str(wordAt) << " leaves the stage";
  }
}

TEST_F(ListenLayout, HighlightShowsAroundABoard) {
  std::optional<engine::Size> board = art.size("s23board.png");
  std::optional<engine::Size> light = art.size("s23lightwide.png");
  ASSERT_TRUE(board && light);
  // Board and highlight share the centre (0, 0), so the rim is the same left and right, above and
  // below, and checking the right and top edges is enough. For a 320 x 300 board these lie at 200
  // and 150, so the highlight must reach 210 and 160.
  const Box b = boardBox({0, 0}, *board);
  const Box l = boxAt({0, 0}, *light, 0.9, 1.1);
  EXPECT_TRUE(inside(b, l) && l.x1 - b.x1 >= kHighlightRim && l.y1 - b.y1 >= kHighlightRim)
      << "highlight " << str(l) << " does not show around a board " << str(b);
}

TEST_F(ListenLayout, EarAndHandPromptsKeepClearOfTheBoardsAndKeepTheirSize) {
  std::optional<engine::Size> board = art.size("s23board.png");
  ASSERT_TRUE(board);
  for (const Prompt& prompt : kPrompts) {
    std::optional<engine::Size> size = art.size(prompt.frame);
    if (!size) continue;
    // Takes the whole frame, transparent border included, which is stricter than its visible
    // pixels would be.
    const Box p = boxAt(prompt.at, *size);
    for (int count : {4, 6}) {
      for (const Board& b : boardsOf(count)) {
        EXPECT_FALSE(overlap(p, boardBox(b.at, *board)))
            << "prompt " << prompt.frame << " covers board " << b.tag << " of " << count;
      }
    }
  }
  // Ear and hand are compared as separate groups, since only frames within a group must match; the
  // two may differ in size.
  expectSameSize(art, {"s23ear1.png", "s23ear2.png"}, "listen ear");
  expectSameSize(art, {"s23hand1.png", "s23hand2.png", "s23hand3.png"}, "listen hand");
}

// The score the game writes beside the resting star (Arial 70 at (680, 90)) never touches the
// star at (595, 90), from 10 points up to the 100 of a perfect game.
TEST_F(ListenLayout, ScoreDigitsKeepClearOfTheStarUpToAHundred) {
  std::optional<Picture> star = art.get("s23star.png");
  ASSERT_TRUE(star);
  // The star is measured by its visible pixels, the digits below by the label's whole box.
  const Box starSeen = visibleBox(*star, kScoreStarAt);
  for (const char* score : {"10", "45", "100"}) {
    engine::Label* label = engine::Label::create(score, "Arial", 70);
    ASSERT_NE(label, nullptr);
    // Has to be measured before the pool is drained, while the label still exists; the box holds
    // plain numbers and stays good afterwards.
    const Box digits = boxAt(kScoreAt, label->getContentSize());
    engine::AutoreleasePool::instance().drain();  // the label goes, as at the end of a frame
    // The score is centred on its point, so a wider one reaches further left towards the star.
    // Digits 120 wide start at 680 - 60 = 620, and the star must then end at 616 or before.
    EXPECT_LE(starSeen.x1 + kScoreGap, digits.x0)
        << "score " << score << " " << str(digits) << " touches the star " << str(starSeen);
  }
}

// A tall tree beside the short one on the boards: slender and nearly twice as high.
TEST_F(ListenLayout, TheTallTreeStandsTallBesideTheShortOne) {
  std::optional<Picture> tall = art.get(kTall.picture);
  std::optional<Picture> shortTree = art.get(kShort.picture);
  ASSERT_TRUE(tall && shortTree);
  // Both trees are placed at the origin because only their visible heights and widths are
  // compared, not where they stand.
  const Box t = visibleBox(*tall, {0, 0});
  const Box s = visibleBox(*shortTree, {0, 0});
  EXPECT_GE(t.height(), kTallOverWide * t.width())
      << "the tall tree shows " << str(t) << ": not slender enough to read as tall";
  // A short tree showing 100 high asks for a tall one of at least 180. The check above sets the
  // tree against its own width in the same way: 90 wide needs 162 high.
  EXPECT_GE(t.height(), kTallOverShort * s.height())
      << "the tall tree " << str(t) << " beside the short one " << str(s);
}

}  // namespace
}  // namespace resource_check
