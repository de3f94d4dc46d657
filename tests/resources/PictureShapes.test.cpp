// Pictures that must read at a glance as what they are: trees whose crowns grow out of their
// trunks, a curtain of clouds rather than a blank page, drop outlines of even dashes all round
// their object, and balloons that rise beside their child in a colour of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

const std::vector<std::string> kNoSheets;

// -- trees --------------------------------------------------------------------------------------

TEST(PictureShapes, TallShortTreesHaveNoGapBetweenCrownAndTrunk) {
  for (int n = 1; n <= 5; ++n) {
    const std::string path = "CompeteGame/image/s22tree" + std::to_string(n) + "-ipad.png";
    std::optional<Picture> p = Art::instance().find(path, kNoSheets);
    ASSERT_TRUE(p) << path;
    const int w = static_cast<int>(p->width()), h = static_cast<int>(p->height());
    // Down the middle from the crown's top to the foot, the tree is never see-through.
    int v = 0;
    while (v < h && p->alphaAt(w / 2, v) < 128) ++v;
    int gap = 0, widest = 0;
    for (; v < h; ++v) {
      gap = p->alphaAt(w / 2, v) < 128 ? gap + 1 : 0;
      widest = std::max(widest, gap);
    }
    EXPECT_LE(widest, 1) << path << ": its crown floats " << widest << " px above its trunk";
  }
}

// -- the tall/short curtain ---------------------------------------------------------------------

TEST(PictureShapes, CloudCurtainIsShadedCloudsNotAWhiteSlab) {
  std::optional<Picture> p =
      Art::instance().find("CompeteGame/image/s24cloudclouse-ipad.png", kNoSheets);
  ASSERT_TRUE(p);
  int opaque = 0, white = 0, shaded = 0;
  for (int v = 0; v < static_cast<int>(p->height()); ++v) {
    for (int u = 0; u < static_cast<int>(p->width()); ++u) {
      const Rgba c = p->pixelAt(u, v);
      if (c.a < 200) continue;
      ++opaque;
      if (std::min({c.r, c.g, c.b}) >= 235) ++white;
      if (c.b >= c.r + 25) ++shaded;  // the grey-blue undersides and the stormy body
    }
  }
  ASSERT_GT(opaque, 0);
  EXPECT_LE(white, opaque * 0.7) << "the curtain is " << 100 * white / opaque << "% white";
  EXPECT_GE(shaded, opaque * 0.2) << "only " << 100 * shaded / opaque << "% of it is shaded";
}

// -- the sea-and-beach drop outlines ------------------------------------------------------------

struct OutlineKind {
  const char* kind;
  int outlines;
};
const OutlineKind kOutlineKinds[] = {{"shell", 8}, {"fish", 8}, {"crab", 8},
                                     {"coral", 4}, {"tree", 4}, {"people", 4}};
const char* const kVariants[] = {"one", "two", "three", "four"};

struct Dash {
  int pixels = 0;
  double u = 0, v = 0;  // its middle
};

// The dashes of an outline: 4-connected pieces of its dark rim, crumbs left out.
std::vector<Dash> dashesOf(const Picture& p) {
  const int w = static_cast<int>(p.width()), h = static_cast<int>(p.height());
  std::vector<char> rim(static_cast<size_t>(w) * h, 0);
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) rim[static_cast<size_t>(v) * w + u] = p.alphaAt(u, v) > 160;
  }
  std::vector<Dash> dashes;
  std::vector<std::pair<int, int>> todo;
  for (int v0 = 0; v0 < h; ++v0) {
    for (int u0 = 0; u0 < w; ++u0) {
      if (!rim[static_cast<size_t>(v0) * w + u0]) continue;
      Dash d;
      rim[static_cast<size_t>(v0) * w + u0] = 0;
      todo.push_back({u0, v0});
      while (!todo.empty()) {
        auto [u, v] = todo.back();
        todo.pop_back();
        ++d.pixels;
        d.u += u;
        d.v += v;
        const int next[4][2] = {{u + 1, v}, {u - 1, v}, {u, v + 1}, {u, v - 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
          char& cell = rim[static_cast<size_t>(n[1]) * w + n[0]];
          if (cell) {
            cell = 0;
            todo.push_back({n[0], n[1]});
          }
        }
      }
      if (d.pixels >= 8) {
        d.u /= d.pixels;
        d.v /= d.pixels;
        dashes.push_back(d);
      }
    }
  }
  return dashes;
}

TEST(PictureShapes, DropOutlinesAreEvenDashesOnEverySideOfTheirObject) {
  for (const OutlineKind& k : kOutlineKinds) {
    for (int n = 1; n <= k.outlines; ++n) {
      const std::string outline = "s24" + std::string(k.kind) + "line" + std::to_string(n) + ".png";
      // Outline 2v belongs to variant v's object in state 1, outline 2v - 1 to state 0.
      const std::string object = "s24" + std::string(k.kind) + kVariants[(n - 1) / 2] +
                                 std::to_string(n % 2 == 0 ? 1 : 0) + ".png";
      std::optional<Picture> line = Art::instance().find(outline, kSeaBeachSheets);
      std::optional<Picture> thing = Art::instance().find(object, kSeaBeachSheets);
      if (!line || !thing) {
        ADD_FAILURE() << outline << " or " << object << " is missing";
        continue;
      }
      SCOPED_TRACE(outline);
      std::vector<Dash> dashes = dashesOf(*line);
      ASSERT_GE(dashes.size(), 8u) << "hardly any dashes";
      std::vector<int> sizes;
      double u0 = 1e9, u1 = -1e9, v0 = 1e9, v1 = -1e9;
      for (const Dash& d : dashes) {
        sizes.push_back(d.pixels);
        u0 = std::min(u0, d.u), u1 = std::max(u1, d.u);
        v0 = std::min(v0, d.v), v1 = std::max(v1, d.v);
      }
      std::sort(sizes.begin(), sizes.end());
      const int median = sizes[sizes.size() / 2];
      // Dashes smeared along a diagonal or run together into a line are far larger than the rest.
      EXPECT_LE(sizes.back(), 2.2 * median)
          << "a dash of " << sizes.back() << " px among dashes of " << median;
      int left = 0, right = 0, top = 0, bottom = 0;
      for (const Dash& d : dashes) {
        left += d.u <= u0 + (u1 - u0) / 4;
        right += d.u >= u1 - (u1 - u0) / 4;
        top += d.v <= v0 + (v1 - v0) / 4;
        bottom += d.v >= v1 - (v1 - v0) / 4;
      }
      EXPECT_TRUE(left >= 3 && right >= 3 && top >= 3 && bottom >= 3)
          << "dashes on the left " << left << ", right " << right << ", top " << top << ", bottom "
          << bottom;
    }
  }
}

// -- the big/small balloons ---------------------------------------------------------------------

struct BalloonSide {
  const char* child;  // its first blowing frame
  Point childAt, balloonAt;
  const char* balloon;
};
// clang-format off
const BalloonSide kBalloonSides[] = {
    {"s22BSch1left1.png",  {458, 378}, {470, 330}, "s22BSch1Bubble.png"},
    {"s22BSch1right1.png", {810, 405}, {825, 372}, "s22BSch1Bubble.png"},
    {"s22BSch2left1.png",  {442, 346}, {440, 328}, "s22BSch2LeftBubble.png"},
    {"s22BSch2right1.png", {892, 405}, {878, 343}, "s22BSch2RightBubble.png"},
    {"s22BSch3left1.png",  {416, 402}, {467, 386}, "s22BSch3LeftBubble.png"},
    {"s22BSch3right1.png", {828, 422}, {824, 481}, "s22BSch3RightBubble.png"},
};
// clang-format on

int colourDistance(const Rgba& a, const Rgba& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(PictureShapes, BalloonsRiseBesideTheirChildInAColourOfTheirOwn) {
  for (const BalloonSide& s : kBalloonSides) {
    SCOPED_TRACE(s.child);
    std::optional<Picture> child = Art::instance().find(s.child, kBigSmallSheets);
    std::optional<Picture> balloon = Art::instance().find(s.balloon, kBigSmallSheets);
    if (!child || !balloon) {
      ADD_FAILURE() << s.child << " or " << s.balloon << " is missing";
      continue;
    }
    // The balloon hangs by its foot at balloonAt and grows upwards: above that point the
    // child's picture must leave the air clear, or the balloon covers a face.
    const int footU =
        static_cast<int>(std::lround(child->width() / 2 + s.balloonAt.x - s.childAt.x));
    const int footV =
        static_cast<int>(std::lround(child->height() / 2 - (s.balloonAt.y - s.childAt.y)));
    int above = 0, covered = 0;
    for (int v = 0; v < footV - 4; ++v) {
      for (int u = footU - 12; u <= footU + 12; ++u) {
        ++above;
        covered += child->alphaAt(u, v) > 128;
      }
    }
    EXPECT_LE(covered, above * 0.02)
        << covered << " of the " << above << " pixels above the balloon's foot are the child";
    // The balloon's own colour, from the middle of its body.
    const Rgba body = balloon->pixelAt(static_cast<int>(balloon->width() * 0.65),
                                       static_cast<int>(balloon->height() * 0.55));
    int opaque = 0, alike = 0;
    for (int v = 0; v < static_cast<int>(child->height()); ++v) {
      for (int u = 0; u < static_cast<int>(child->width()); ++u) {
        const Rgba c = child->pixelAt(u, v);
        if (c.a < 200) continue;
        ++opaque;
        alike += colourDistance(c, body) < 60;
      }
    }
    EXPECT_LE(alike, opaque * 0.05)
        << s.balloon << " has the colour of " << 100 * alike / opaque << "% of its child";
  }
}

}  // namespace
}  // namespace resource_check
