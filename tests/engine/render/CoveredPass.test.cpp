// The pass that drops calls wholly under a later opaque copy, on hand-made draw lists.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"

namespace {

constexpr int kW = 100, kH = 80;

struct Call {
  engine::PixelBox footprint;
  engine::PixelBox cover;  // empty: covers nothing
};

// Returns one flag for each call, read back in the list's order, so `hidden[i]` answers for
// `calls[i]`. The list is new every time, so no case sees the items of another.
std::vector<bool> hiddenAfterPass(const std::vector<Call>& calls) {
  engine::DrawList list;
  for (const Call& c : calls) {
    // The reference is last used before the next add(), so it does not matter if growing the list
    // moves its items.
    engine::DrawItem& item = list.add();
    item.footprint = c.footprint;
    item.cover = c.cover;
    // Opacity follows from the cover: a case makes a call translucent by giving it `none`.
    item.opaque = !c.cover.empty();
  }
  list.hideCovered(kW, kH);
  std::vector<bool> hidden;
  for (const engine::DrawItem& item : list.items()) hidden.push_back(item.hidden);
  return hidden;
}

struct Case {
  const char* what;
  std::vector<Call> calls;  // in drawing order
  std::vector<bool> hidden;
};

TEST(CoveredPass, DropsOnlyWholeCallsUnderALaterCoverOrOffTheOutput) {
  // Boxes are left, top, right, bottom, with the last two exclusive: {100, 0, 120, 10} starts just
  // past the output's last column, 99. In the one-pixel case the call ends at 51 and the cover at
  // 50, so column 50 still shows and the call must stay.
  const engine::PixelBox full{0, 0, kW, kH};
  const engine::PixelBox none{};
  const Case cases[] = {
      {"under a later full-output cover", {{{10, 10, 20, 20}, none}, {full, full}}, {true, false}},
      {"a cover hides nothing drawn after it",
       {{full, full}, {{10, 10, 20, 20}, none}},
       {false, false}},
      {"one pixel outside the cover",
       {{{10, 10, 51, 20}, none}, {{0, 0, 100, 80}, {0, 0, 50, 80}}},
       {false, false}},
      {"exactly the cover",
       {{{0, 0, 50, 80}, none}, {{0, 0, 50, 80}, {0, 0, 50, 80}}},
       {true, false}},
      {"covers cut to the output still cover",
       {{full, none}, {{-5, -5, 105, 85}, {-5, -5, 105, 85}}},
       {true, false}},
      {"wholly off the output",
       {{{100, 0, 120, 10}, none}, {{-30, -30, -1, -1}, none}},
       {true, true}},
      {"a translucent call covers nothing",
       {{{10, 10, 20, 20}, none}, {full, none}},
       {false, false}},
      {"two halves together are not one cover",
       {{{40, 10, 60, 20}, none},
        {{0, 0, 50, 80}, {0, 0, 50, 80}},
        {{50, 0, 100, 80}, {50, 0, 100, 80}}},
       {false, false, false}},
      {"each call checked against every later cover",
       {{{1, 1, 5, 5}, none},
        {{60, 1, 70, 5}, none},
        {{0, 0, 50, 80}, {0, 0, 50, 80}},
        {{50, 0, 100, 80}, {50, 0, 100, 80}}},
       {true, true, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hiddenAfterPass(c.calls), c.hidden) << c.what;
  }
}

TEST(CoveredPass, ManySmallCoversDoNotPushOutTheBackdrop) {
  // A backdrop cover drawn last, then (walking back) many small opaque tiles: the small ones
  // must not evict the large cover that hides the first call.
  std::vector<Call> calls;
  // Lies inside the backdrop and starts at row 10, below the tiles' rows 0 to 3, so only the
  // backdrop can hide it.
  calls.push_back({{10, 10, 90, 70}, {}});
  calls.push_back({{0, 0, kW, kH}, {0, 0, kW, kH}});
  for (int i = 0; i < 20; ++i) {
    // The tiles stand side by side from x 0 to 80; the last is {76, 0, 80, 4}.
    const engine::PixelBox tile{i * 4, 0, i * 4 + 4, 4};
    calls.push_back({tile, tile});
  }
  const std::vector<bool> hidden = hiddenAfterPass(calls);
  EXPECT_TRUE(hidden[0]);
  EXPECT_FALSE(hidden[1]);
}

}  // namespace
