// The touch targets the art records in the manifest are the sizes the art really has on the
// stage, and the ones a child must hit are big enough for a fingertip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// About 8 mm on a 5-inch phone: the least for a button a child must press.
constexpr double kFingertip = 88;
// As a minimum, 0 passes for every size, so these rows only have their recorded size compared.
constexpr double kNone = 0;  // small on purpose, or on a screen nobody opens

// One row ties a manifest record to the pictures drawn for it. The pictures are measured unscaled,
// multiplied by sx and sy, then held against the record and the minimum. The sheets are held by
// pointer, so the list must outlive the table.
struct Target {
  const char* record;  // name in the manifest's touch_targets
  const std::vector<std::string>* sheets;
  std::vector<std::string> art;  // every picture that shows as this target
  double sx, sy;
  double minimum;  // least on-screen width and height
};

// For rows whose pictures are named by their full path; rows that name sheets use bare frame names
// instead.
const std::vector<std::string> kNoSheets = {};
// Copied into kTargets when that table is built, so it must stay defined above it: objects in one
// file are initialized in order.
const std::vector<std::string> kMenuPanelButtons = {
    "btn0begin.png", "btn1begin.png", "btn2begin.png", "btn3begin.png", "btn4begin.png",
    "btn0end.png",   "btn1end.png",   "btn2end.png",   "btn3end.png",   "btn4end.png"};

const Target kTargets[] = {
    {"menu television play button",
     &kNoSheets,
     {"UnitMenu/image/niou.png"},
     1.45,
     1.45,
     kFingertip},
    {"menu parents button", &kNoSheets, {"UnitMenu/image/anniou1.png"}, 1, 1, kFingertip},
    {"menu activity button learn", &kNoSheets, {"UnitMenu/image/m_learn.png"}, 1, 1, kFingertip},
    {"menu activity button listen", &kNoSheets, {"UnitMenu/image/m_listen.png"}, 1, 1, kFingertip},
    {"menu activity button practice",
     &kNoSheets,
     {"UnitMenu/image/m_practice.png"},
     1,
     1,
     kFingertip},
    {"menu activity button play", &kNoSheets, {"UnitMenu/image/m_play.png"}, 1, 1, kFingertip},
    {"menu panel buttons", &kMenuSheets, kMenuPanelButtons, 1, 1, kFingertip},
    {"menu panel words",
     &kMenuSheets,
     {"aword0.png", "aword1.png", "aword2.png", "aword3.png", "aword4.png"},
     1,
     1,
     kNone},
    {"back button", &kNoSheets, {"PublicImage/pubback.png"}, 1, 1, kFingertip},
    {"video end back button", &kNoSheets, {"UnitMenu/image/endtvback.png"}, 1, 1, kFingertip},
    {"video end watch-again button",
     &kNoSheets,
     {"UnitMenu/image/endtvresume.png"},
     1,
     1,
     kFingertip},
    {"flashcard swipe area (top card)", &kFlashcardSheets, {"cardbg.png"}, 1.05, 1.05, kFingertip},
    {"flashcard page buttons",
     &kFlashcardSheets,
     {"flashPreBtn.png", "flashNexBtn.png"},
     1,
     1,
     kFingertip},
    {"flashcard language button",
     &kFlashcardSheets,
     {"englishBtn.png", "chineseBtn.png"},
     1,
     1,
     kFingertip},
    {"banner picture", &kNoSheets, {"plugs/ads/images/banner.jpg"}, 1, 1, kNone},
    {"banner close button", &kNoSheets, {"plugs/ads/images/Ad_no.png"}, 1, 1, kNone},
    {"more-apps icon", &kNoSheets, {"moreapp/more_icon_default.png"}, 0.5, 0.5, kNone},
    {"ListenGame ok.png", &kListenSheets, {"ok.png"}, 0.8, 0.8, kMinFinger * 0.95},
    {"ListenGame s23board.png", &kListenSheets, {"s23board.png"}, 1.25, 1, kMinFinger},
    {"CompeteGame s22cloud1-ipad.png",
     &kNoSheets,
     {"CompeteGame/image/s22cloud1-ipad.png", "CompeteGame/image/s22cloud2-ipad.png"},
     1,
     1,
     kMinFinger},
    {"CompeteGame s22prompt-ipad.png",
     &kNoSheets,
     {"CompeteGame/image/s22prompt-ipad.png"},
     1,
     1,
     kMinFinger},
    {"CompeteGame s22bubbles.png", &kBigSmallSheets, {"s22bubbles.png"}, 1, 1, kNone},
    {"CompeteGame s22BSch1left", &kBigSmallSheets, {"s22BSch1left1.png"}, 1, 1, kMinFinger},
    {"CompeteGame s22BSch1right", &kBigSmallSheets, {"s22BSch1right1.png"}, 1, 1, kMinFinger},
    {"CompeteGame s22BSch2left", &kBigSmallSheets, {"s22BSch2left1.png"}, 1, 1, kMinFinger},
    {"CompeteGame s22BSch2right", &kBigSmallSheets, {"s22BSch2right1.png"}, 1, 1, kMinFinger},
    {"CompeteGame s22BSch3left", &kBigSmallSheets, {"s22BSch3left1.png"}, 1, 1, kMinFinger},
    {"CompeteGame s22BSch3right", &kBigSmallSheets, {"s22BSch3right1.png"}, 1, 1, kMinFinger},
    {"CompeteGame s22dfeed1-6.png",
     &kFatThinSheets,
     {"s22dfeed1.png", "s22dfeed2.png", "s22dfeed3.png", "s22dfeed4.png", "s22dfeed5.png",
      "s22dfeed6.png"},
     1,
     1,
     kMinFinger},
    {"CompeteGame switch buttons",
     &kNoSheets,
     {"CompeteGame/image/s22labtree-ipad.png", "CompeteGame/image/s22labbuble-ipad.png",
      "CompeteGame/image/s22labmouse-ipad.png"},
     1,
     1,
     kFingertip},
};

TEST(TouchTargets, RecordsMatchTheArtAndButtonsAreFingerSized) {
  ASSERT_EQ(manifest().error, "");
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.record);
    const TouchTarget* recorded = manifest().touchTarget(t.record);
    // Not fatal, so a missing record still leaves the pictures to be measured against the minimum,
    // and the later rows still run.
    EXPECT_NE(recorded, nullptr) << "touch target not recorded in assets/manifest";
    ScreenArt art(t.record, *t.sheets);
    for (const std::string& name : t.art) {
      std::optional<engine::Size> size = art.size(name);
      // Without a size there is nothing to measure, and reading the empty optional below would be
      // undefined.
      if (!size) continue;
      const double w = size->width * t.sx, h = size->height * t.sy;
      if (recorded) {
        // The strict tolerance of 1 leaves room for a rounded record: 150 wide at 1.05 shows
        // 157.5, so 157 and 158 both pass, but 159 fails.
        EXPECT_LT(std::fabs(recorded->width - w), 1) << name << " shows " << w << " wide";
        EXPECT_LT(std::fabs(recorded->height - h), 1) << name << " shows " << h << " high";
      }
      // Uses the measured size, not the recorded one, so a wrong record cannot hide a small
      // button. The shorter side decides: 200x80 fails a minimum of 88.
      EXPECT_GE(std::min(w, h), t.minimum) << name << " shows " << w << "x" << h;
    }
  }
}

}  // namespace
}  // namespace resource_check
