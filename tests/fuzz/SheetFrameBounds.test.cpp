// A sheet's frame table is checked against its texture: a frame the renderer would copy from
// outside the texture is left out. Frames reaching before the first pixel, or with sizes below
// zero or numbers that are not finite, used to pass.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene/SheetFrames.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Value;

Value frame(Value x, Value y, Value w, Value h) {
  return Value(Value::Dictionary{{"x", x}, {"y", y}, {"w", w}, {"h", h}});
}

TEST(SheetFrameBounds, OnlyFramesWhollyInsideTheTextureAreKept) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* label;
    Value frame;
    bool kept;
  };
  const Case kCases[] = {
      {"whole texture", frame(0, 0, 64, 32), true},
      {"empty frame at the far corner", frame(64, 32, 0, 0), true},
      {"numbers as text", frame("8", " 8", "+16", "16.5"), true},
      {"one pixel past the right edge", frame(1, 0, 64, 32), false},
      {"before the left edge", frame(-1, 0, 8, 8), false},
      {"before the top edge", frame(0, -4, 8, 8), false},
      {"width below zero", frame(8, 8, -8, 8), false},
      {"height below zero", frame(8, 8, 8, -1), false},
      {"x not a number", frame(nan, 0, 8, 8), false},
      {"infinite width", frame(0, 0, inf, 8), false},
      {"far out, wrapping back", frame(-1e30, 0, 1e30, 8), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    testing_support::LogCapture log;
    const Value sheet(Value::Dictionary{{"frames", Value::Dictionary{{"f.png", c.frame}}}});
    const auto frames = engine::readSheetFrames(sheet, 64, 32, "Sheet/test.plist");
    EXPECT_EQ(frames.size(), c.kept ? 1u : 0u);
    if (!c.kept) {
      EXPECT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains("Sheet/test.plist: frame f.png lies outside its texture"));
    }
  }
}

}  // namespace
