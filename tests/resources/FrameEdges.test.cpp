// Pictures that must stand whole inside their frames: an opaque pixel on a frame's edge means the
// frame cuts the drawing there (a tree's tip, a bee's wings, a lion's tail, a child's hair, the
// foot of a letter). The texts of the flashcards also sit in the middle of their frames, so that
// they sit in the middle of their panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

constexpr uint8_t kOpaque = 128;

enum Edge : unsigned { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8, kAll = 15 };

struct WholeInFrame {
  const char* picture;  // an image path or a frame of one of `sheets`
  const std::vector<std::string>* sheets;
  unsigned edges;  // the edges nothing may touch; trees and children stand on their frame's foot
};

const std::vector<std::string> kNoSheets;

// clang-format off
const WholeInFrame kWhole[] = {
    {"CompeteGame/image/s22tree1-ipad.png", &kNoSheets, kTop | kLeft | kRight},
    {"CompeteGame/image/s22tree2-ipad.png", &kNoSheets, kTop | kLeft | kRight},
    {"CompeteGame/image/s22tree3-ipad.png", &kNoSheets, kTop | kLeft | kRight},
    {"CompeteGame/image/s22tree4-ipad.png", &kNoSheets, kTop | kLeft | kRight},
    {"CompeteGame/image/s22tree5-ipad.png", &kNoSheets, kTop | kLeft | kRight},
    {"s22bee1.png", &kBigSmallSheets, kAll},
    {"s22bee2.png", &kBigSmallSheets, kAll},
    {"s22BSch1left1.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch1right1.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch2left1.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch2right1.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch3left1.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch3left2.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch3left3.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch3right1.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch3right2.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"s22BSch3right3.png", &kBigSmallSheets, kTop | kLeft | kRight},
    {"ok.png", &kListenSheets, kAll},
    {"s23thinboy.png", &kListenSheets, kAll},
    {"s23fatboy.png", &kListenSheets, kAll},
    {"winlion1.png", &kListenSheets, kAll},
    {"winlion2.png", &kListenSheets, kAll},
    {"winlion3.png", &kListenSheets, kAll},
    {"winlion4.png", &kListenSheets, kAll},
    {"s24bucket.png", &kSeaBeachSheets, kAll},
    {"s24coralone1.png", &kSeaBeachSheets, kTop | kLeft | kRight},
    {"s24coraltwo1.png", &kSeaBeachSheets, kTop | kLeft | kRight},
    {"s24treeone1.png", &kSeaBeachSheets, kTop | kLeft | kRight},
    {"s24treetwo1.png", &kSeaBeachSheets, kTop | kLeft | kRight},
    {"s24shelltwo1.png", &kSeaBeachSheets, kAll},
};
// clang-format on

const char* const kFlashcardTextStems[] = {"big",  "small", "imbig",  "imsmall",
                                           "tall", "short", "imtall", "imshort",
                                           "fat",  "thin",  "imfat",  "imthin"};

bool opaqueAlong(const Picture& p, Edge edge) {
  const int w = static_cast<int>(p.width()), h = static_cast<int>(p.height());
  const bool row = edge == kTop || edge == kBottom;
  const int n = row ? w : h;
  for (int i = 0; i < n; ++i) {
    const int u = row ? i : (edge == kLeft ? 0 : w - 1);
    const int v = row ? (edge == kTop ? 0 : h - 1) : i;
    if (p.alphaAt(u, v) > kOpaque) return true;
  }
  return false;
}

std::vector<std::string> touchedEdges(const Picture& p, unsigned edges) {
  std::vector<std::string> touched;
  const std::pair<Edge, const char*> names[] = {
      {kTop, "top"}, {kBottom, "bottom"}, {kLeft, "left"}, {kRight, "right"}};
  for (const auto& [edge, name] : names) {
    if ((edges & edge) && opaqueAlong(p, edge)) touched.push_back(name);
  }
  return touched;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

TEST(FrameEdges, PicturesStandWholeInsideTheirFrames) {
  for (const WholeInFrame& row : kWhole) {
    std::optional<Picture> p = Art::instance().find(row.picture, *row.sheets);
    if (!p) {
      ADD_FAILURE() << row.picture << " is missing";
      continue;
    }
    const std::vector<std::string> touched = touchedEdges(*p, row.edges);
    EXPECT_TRUE(touched.empty()) << row.picture << " is cut by its frame at the "
                                 << joined(touched);
  }
}

TEST(FrameEdges, FlashcardTextsAreWholeAndInTheMiddleOfTheirFrames) {
  for (const char* stem : kFlashcardTextStems) {
    for (const char* language : {"E", "C"}) {
      const std::string name = std::string("fc") + stem + language + ".png";
      std::optional<Picture> p = Art::instance().find(name, kFlashcardSheets);
      if (!p) {
        ADD_FAILURE() << name << " is missing";
        continue;
      }
      const std::vector<std::string> touched = touchedEdges(*p, kAll);
      EXPECT_TRUE(touched.empty()) << name << " is cut flat at the " << joined(touched);
      const int w = static_cast<int>(p->width()), h = static_cast<int>(p->height());
      int first = h, last = -1;
      for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
          if (p->alphaAt(u, v) > kOpaque) {
            first = std::min(first, v);
            last = v;
            break;
          }
        }
      }
      ASSERT_GE(last, first) << name << " shows nothing";
      // The page centres the frame on its panel; ink low in the frame sits low in the panel.
      EXPECT_LE(std::abs(first - (h - 1 - last)), 3)
          << name << ": " << first << " px clear above its ink, " << h - 1 - last << " below";
    }
  }
}

}  // namespace
}  // namespace resource_check
