// The two bobbing switch buttons at the bottom left of every contest stay apart, on the stage,
// and off the fat/thin dishes.
#include <gtest/gtest.h>

#include <string>

#include "tests/resources/ContestPlaces.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// Checks the art of two switch buttons against their fixed places, one table row for each contest.
// The test looks up both sizes, moves both boxes by the largest bob, then tries them against each
// other, the stage's foot and, in one contest, the dishes. A row without both sizes is skipped.
struct SwitchBar {
  const char* contest;
  const char* first;   // the button at (59, 57)
  const char* second;  // the button at (161, 57)
};

const SwitchBar kBars[] = {
    {"tall/short", "s22labbuble-ipad.png", "s22labmouse-ipad.png"},
    {"big/small", "s22labtree-ipad.png", "s22labmouse-ipad.png"},
    {"fat/thin", "s22labtree-ipad.png", "s22labbuble-ipad.png"},
};

// The far end of the bob, right and down at once, since y grows upward: (59, 57) becomes (64, 48).
Point bobbed(Point p) {
  return {p.x + kSwitchBob.x, p.y + kSwitchBob.y};
}

TEST(ContestSwitches, ButtonsStayApartOnTheStageAndOffTheDishes) {
  ScreenArt art("contest switch bar", kFatThinSheets);
  for (const SwitchBar& bar : kBars) {
    SCOPED_TRACE(bar.contest);
    std::optional<engine::Size> first = art.size(std::string("CompeteGame/image/") + bar.first);
    std::optional<engine::Size> second = art.size(std::string("CompeteGame/image/") + bar.second);
    if (!first || !second) continue;
    const Box firstBobbed = boxAt(bobbed(kFirstSwitch), *first);
    const Box secondBobbed = boxAt(bobbed(kSecondSwitch), *second);
    // The second button is taken at rest: the gap is smallest when the first alone moves 5 right,
    // towards it.
    EXPECT_FALSE(overlap(firstBobbed, boxAt(kSecondSwitch, *second)))
        << bar.first << " and " << bar.second << " touch when bobbing";
    EXPECT_TRUE(firstBobbed.y0 >= 0 && secondBobbed.y0 >= 0)
        << "a bobbing switch button leaves the stage";
    // Wrapped in std::string so that the text is compared, not the pointers.
    if (std::string(bar.contest) != "fat/thin") continue;
    for (int i = 1; i <= 6; ++i) {
      std::optional<engine::Size> dish = art.size("s22dfeed" + std::to_string(i) + ".png");
      if (!dish) continue;
      const Box d = boxAt(kDishes[i - 1], *dish);
      EXPECT_FALSE(overlap(d, firstBobbed) || overlap(d, secondBobbed))
          << "dish " << i << " meets a switch button";
    }
  }
}

}  // namespace
}  // namespace resource_check
