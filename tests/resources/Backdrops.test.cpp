// Full-screen pictures cover the whole stage where the screens put them, and the win
// celebration's turning pictures reach its corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// Compares picture sizes and transparency with the places where screens draw them. Each backdrop
// is laid on the stage centre at its own scale and must contain the stage; PNG pictures not marked
// as veils are then searched for points that let the stage show through. The celebration is judged
// by the distance from this centre to a corner, because its pictures turn.
constexpr Point kCentre{640, 384};

struct Backdrop {
  const char* path;
  double scaleX;  // the height is never scaled
  bool veil;      // see-through on purpose: it darkens what lies under it
};

// At scale 1.25 a picture must be at least 1280 / 1.25 = 1024 wide to span the stage from its
// centre at x 640.
const Backdrop kBackdrops[] = {
    {"UnitMenu/image/bg.jpg", 1, false},
    {"UnitMenu/image/blackBg.png", 1.25, true},
    {"UnitMenu/image/tvendbg.jpg", 1.25, false},
    {"studyTarget/image/CFstudyImg-ipad.jpg", 1.25, false},
    {"FlashCard/image/flashcardbg-ipad.jpg", 1.25, false},
    {"ListenGame/image/ipad/s23bg-ipad.png", 1.25, false},
    {"ListenGame/image/winLayer/winbg-ipad.png", 1.25, false},
    {"TreeAndSandLayer/image/ipad/s24bgsea1-ipad.png", 1.25, false},
    {"TreeAndSandLayer/image/ipad/s24bgsea2-ipad.png", 1.25, false},
    {"TreeAndSandLayer/image/ipad/s24bgseaside-ipad.png", 1.25, false},
    {"CompeteGame/image/s22bg1-ipad.jpg", 1.25, false},
    {"CompeteGame/image/s22bigbg-ipad.jpg", 1.25, false},
    {"CompeteGame/image/s22fatbg1-ipad.png", 1.25, false},
};

const char* const kTurning[] = {
    "ListenGame/image/winLayer/win2-ipad.png", "ListenGame/image/winLayer/win3-ipad.png",
    "ListenGame/image/winLayer/win4-ipad.png", "ListenGame/image/winLayer/win5-ipad.png"};
constexpr Point kLionAt{640, 400};

TEST(Backdrops, EachCoversTheStageWithoutSeeThroughHoles) {
  ScreenArt art("backdrops", {});
  for (const Backdrop& b : kBackdrops) {
    std::optional<Picture> picture = art.get(b.path);
    if (!picture) continue;
    const Box placed = boxAt(kCentre, picture->rect.size, b.scaleX, 1);
    // The stage is the inner box here and the picture the outer one, the reverse of the lion's
    // check below.
    EXPECT_TRUE(inside(kStage, placed))
        << b.path << " (" << str(picture->rect.size) << " at X scale " << b.scaleX
        << ") does not fill the stage";
    const std::string path = b.path;
    // The ending is compared on the last four characters, so a path in the table must have at
    // least four.
    if (b.veil || path.compare(path.size() - 4, 4, ".png") != 0) continue;  // JPEGs: no alpha
    std::optional<Point> bare = firstBarePoint({{*picture, kCentre, b.scaleX, 1}}, 16);
    EXPECT_FALSE(bare) << b.path << " lets the stage show through at " << str(*bare);
  }
}

TEST(Backdrops, WinCelebrationTurnsOverTheWholeStageAndItsLionStaysOnIt) {
  ScreenArt art("win celebration", {kWinLionSheet});
  // The square root of 640² + 384² is about 746.4, the radius a turning picture has to cover.
  const double corner = std::hypot(kCentre.x, kCentre.y);
  double widest = 0;
  for (const char* path : kTurning) {
    if (std::optional<engine::Size> size = art.size(path)) {
      // At every angle a turning rectangle covers only the circle that fits inside it, whose
      // radius is half the shorter side. A side of about 1493 is therefore needed to reach the
      // corners.
      widest = std::max<double>(widest, std::min(size->width, size->height));
    }
  }
  // One picture of that size is enough. If none of them can be read, widest stays 0 and the check
  // fails.
  EXPECT_GE(widest / 2, corner) << "no turning picture reaches the stage corners while it turns";
  expectSameSize(art, {"winlion1.png", "winlion2.png", "winlion3.png", "winlion4.png"}, "win lion");
  // The first frame can stand for all four because their sizes were just compared.
  if (std::optional<engine::Size> lion = art.size("winlion1.png")) {
    EXPECT_TRUE(inside(boxAt(kLionAt, *lion), kStage)) << "the lion leaves the stage";
  }
}

}  // namespace
}  // namespace resource_check
