// Boxes on the 1280 x 768 stage (origin bottom-left, y up) and what the pixels of placed
// pictures cover, for checking art against the places the screens put it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Types.h"
#include "tests/resources/ResourceIndex.h"

namespace resource_check {

// Below this a picture is hard for a small child's finger to hit (design units).
constexpr double kMinFinger = 120;

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

constexpr Box kStage{0, 0, 1280, 768};

struct Point {
  double x = 0, y = 0;
};

// The bounding box of a w x h picture placed at `at` with scale, turn (degrees) and anchor, as the
// engine's bounding box would be (a turned picture's box holds its turned corners).
Box boxAt(Point at, double w, double h, double sx = 1, double sy = 1, double degrees = 0,
          Point anchor = {0.5, 0.5});
Box boxAt(Point at, engine::Size size, double sx = 1, double sy = 1);

bool overlap(const Box& a, const Box& b);  // share more than an edge
bool inside(const Box& inner, const Box& outer);
bool offStage(const Box& b);
bool contains(const Box& b, Point p);
std::string str(const Box& b);
std::string str(Point p);
std::string str(engine::Size s);

// Frames that replace one another on one sprite (animations, looks) must be one size, or the
// sprite's box jumps; adds a failure naming `what` otherwise.
void expectSameSize(const ScreenArt& art, const std::vector<std::string>& names,
                    const std::string& what);

// Box on stage of the clearly visible pixels of a picture centred at `at`; a point at `at` when
// nothing is visible.
Box visibleBox(const Picture& picture, Point at, double sx = 1, double sy = 1);
bool showsSomething(const Picture& picture);

struct Placed {
  Picture picture;
  Point at;
  double sx = 1, sy = 1;
  bool flipX = false, flipY = false;
};

// The first stage point, sampled every `step` units, that no opaque pixel of the pictures covers.
std::optional<Point> firstBarePoint(const std::vector<Placed>& pictures, int step = 8);

// Height from the bottom edge up to which every column of the picture is opaque.
int solidFromBottom(const Picture& picture);

}  // namespace resource_check
