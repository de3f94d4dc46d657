/*
 * Turns placements on the stage into axis-aligned boxes and reads a picture's alpha to find what
 * it covers there. boxAt and the box comparisons need only sizes and places, while visibleBox,
 * showsSomething, firstBarePoint and solidFromBottom scan pixels, with alpha limits that differ by
 * purpose. Pixel rows count down from the top and stage y grows upwards, so a mapping between the
 * two has to turn v over. The scans behind visibleBox are kept for the rest of the run; the other
 * functions keep nothing between calls.
 */
#include "tests/resources/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace resource_check {
namespace {

constexpr uint8_t kVisible = 40;  // fainter pixels are shadow and glow, not the thing itself
constexpr uint8_t kOpaque = 250;

}  // namespace

Box boxAt(Point at, double w, double h, double sx, double sy, double degrees, Point anchor) {
  // A negative scale mirrors a picture without changing its extent, so the sign is dropped and x0
  // stays at or below x1.
  w *= std::fabs(sx);
  h *= std::fabs(sy);
  if (degrees != 0) {
    const double a = degrees * M_PI / 180;
    // Both sides of the picture add to each side of the turned box: 100 x 50 turned by 90 degrees
    // gives 50 x 100, and by 30 degrees about 112 x 93.
    const double turnedW = w * std::fabs(std::cos(a)) + h * std::fabs(std::sin(a));
    const double turnedH = w * std::fabs(std::sin(a)) + h * std::fabs(std::cos(a));
    w = turnedW;
    h = turnedH;
    anchor = {0.5, 0.5};
  }
  const double x0 = at.x - anchor.x * w;
  const double y0 = at.y - anchor.y * h;
  return {x0, y0, x0 + w, y0 + h};
}

Box boxAt(Point at, engine::Size size, double sx, double sy) {
  return boxAt(at, size.width, size.height, sx, sy);
}

bool overlap(const Box& a, const Box& b) {
  // Strict comparisons let neighbours share an edge: boxes ending and starting at x = 640 do not
  // overlap.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool inside(const Box& inner, const Box& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

bool offStage(const Box& b) {
  return !overlap(b, kStage);
}

bool contains(const Box& b, Point p) {
  return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
}

std::string str(const Box& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", b.x0, b.y0, b.x1, b.y1);
  return text;
}

std::string str(Point p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
  return text;
}

std::string str(engine::Size s) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0fx%.0f", s.width, s.height);
  return text;
}

void expectSameSize(const ScreenArt& art, const std::vector<std::string>& names,
                    const std::string& what) {
  std::optional<engine::Size> first;
  for (const std::string& name : names) {
    std::optional<engine::Size> size = art.size(name);
    // A missing frame is left out of the comparison; the first one found sets the size for the
    // rest.
    if (!size) continue;
    if (!first) first = size;
    EXPECT_TRUE(*size == *first) << what << ": " << name << " is " << str(*size) << ", "
                                 << names.front() << " " << str(*first);
  }
}

namespace {

// Pixel box (u0, v0)-(u1, v1), ends excluded, of the pixels more opaque than kVisible; the same
// wherever the picture stands, so found once per picture.
struct PixelBox {
  int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool any = false;
};

const PixelBox& visiblePixels(const Picture& picture) {
  static std::map<std::tuple<const void*, float, float, float, float>, PixelBox> known;
  // Frames cut from one sheet share a texture, so the rectangle is needed to tell them apart.
  const auto key = std::make_tuple(static_cast<const void*>(picture.texture), picture.rect.origin.x,
                                   picture.rect.origin.y, picture.width(), picture.height());
  auto found = known.find(key);
  if (found != known.end()) return found->second;
  const int w = static_cast<int>(picture.width());
  const int h = static_cast<int>(picture.height());
  // Starts inside out so that the first visible pixel sets all four ends: pixel (3, 5) gives (3,
  // 5)-(4, 6). With no such pixel the ends mean nothing, and callers must look at `any` first.
  PixelBox b{w, h, -1, -1, false};
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      if (picture.alphaAt(u, v) <= kVisible) continue;
      b.u0 = std::min(b.u0, u);
      b.u1 = std::max(b.u1, u + 1);
      b.v0 = std::min(b.v0, v);
      b.v1 = std::max(b.v1, v + 1);
      b.any = true;
    }
  }
  return known[key] = b;
}

}  // namespace

Box visibleBox(const Picture& picture, Point at, double sx, double sy) {
  const PixelBox& b = visiblePixels(picture);
  if (!b.any) return {at.x, at.y, at.x, at.y};
  const double w = picture.width(), h = picture.height();
  // The lower pixel end v1 gives the lower stage edge. In a 100 x 80 picture at (440, 600), pixels
  // (10, 20)-(90, 70) show at (400, 570)-(480, 620).
  return {at.x + (b.u0 - w / 2) * sx, at.y + (h / 2 - b.v1) * sy, at.x + (b.u1 - w / 2) * sx,
          at.y + (h / 2 - b.v0) * sy};
}

bool showsSomething(const Picture& picture) {
  const int w = static_cast<int>(picture.width());
  const int h = static_cast<int>(picture.height());
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      if (picture.alphaAt(u, v) > 0) return true;
    }
  }
  return false;
}

std::optional<Point> firstBarePoint(const std::vector<Placed>& pictures, int step) {
  for (int py = step / 2; py < 768; py += step) {
    for (int px = step / 2; px < 1280; px += step) {
      bool covered = false;
      for (const Placed& p : pictures) {
        const double w = p.picture.width();
        const double h = p.picture.height();
        // Works backwards from the stage point to the picture's pixel, so the scales must not be
        // zero. For a 100 x 80 picture at (640, 384) with scale 2, point (660, 404) falls on pixel
        // (60, 30).
        double u = (px - p.at.x) / p.sx + w / 2;
        double v = h / 2 - (py - p.at.y) / p.sy;
        if (p.flipX) u = w - u;
        if (p.flipY) v = h - v;
        // Must come before the casts below, which would round -0.5 to pixel 0 and count a point
        // outside as covered.
        if (u < 0 || v < 0 || u >= w || v >= h) continue;
        if (p.picture.alphaAt(static_cast<int>(u), static_cast<int>(v)) >= kOpaque) {
          covered = true;
          break;
        }
      }
      if (!covered) return Point{static_cast<double>(px), static_cast<double>(py)};
    }
  }
  return std::nullopt;
}

int solidFromBottom(const Picture& picture) {
  const int w = static_cast<int>(picture.width());
  const int h = static_cast<int>(picture.height());
  int solid = h;
  for (int u = 0; u < w; ++u) {
    int n = 0;
    while (n < h && picture.alphaAt(u, h - 1 - n) >= kOpaque) ++n;
    // The shortest run decides: columns opaque for 40, 25 and 60 pixels from the bottom give 25.
    solid = std::min(solid, n);
  }
  return solid;
}

}  // namespace resource_check
