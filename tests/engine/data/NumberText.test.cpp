// The C-library forms of from_chars and to_chars against the standard ones they stand in for.
#include "engine/data/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

using engine::number_text::leadingDouble;
using engine::number_text::shortestDouble;

// Without a format or precision, to_chars gives the shortest text that reads back as the same
// double, well within 64 characters. It adds no terminating zero, so the string is built from the
// two ends.
std::string standardText(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(error, std::errc());
  return std::string(buffer, end);
}

TEST(NumberText, ReadsWhatFromCharsReads) {
  // Many texts have a valid start and a tail to be left alone: "1e+" reads as 1 with length 1, and
  // "1.2.3" as 1.2 with length 3. "0x1p3" must stop after the 0, where strtod alone would read
  // hexadecimal 8.
  const char* kTexts[] = {"0",
                          "-0",
                          "1.5",
                          "1.5abc",
                          ".5",
                          "5.",
                          "-.5",
                          "1e3",
                          "1E-3",
                          "1e",
                          "1e+",
                          "2e+x",
                          "0x1p3",
                          "1.2.3",
                          "inf",
                          "-Infinity",
                          "INFx",
                          "nan",
                          "nan(1)",
                          "nan(",
                          "1e999",
                          "-1e999",
                          "1e-999",
                          "",
                          ".",
                          "-",
                          "e5",
                          "abc",
                          "123456789012345678901234567890",
                          "4.9406564584124654e-324",
                          "1.7976931348623157e308",
                          "0.1"};
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    double standard = 0;
    auto [end, error] = std::from_chars(text, text + std::strlen(text), standard);
    size_t length = 0;
    const double ours = leadingDouble(text, length);
    // A length of zero means that no number was found. A number out of range still counts as
    // found: "1e999" has length 5.
    EXPECT_EQ(length > 0, error != std::errc::invalid_argument);
    if (length > 0) {
      EXPECT_EQ(text + length, end);
    }
    if (error == std::errc::result_out_of_range) {
      // from_chars leaves its result alone there; strtod's infinity or zero is what Value keeps.
      EXPECT_EQ(ours, std::strtod(std::string(text, end).c_str(), nullptr));
    } else if (std::isnan(standard)) {
      // NaN is not equal to itself, so it needs a check of its own.
      EXPECT_TRUE(std::isnan(ours));
    } else {
      EXPECT_EQ(ours, standard);
    }
  }
}

TEST(NumberText, WritesWhatToCharsWrites) {
  // The list covers both sides of the switch between notations. The shorter text wins and a tie
  // goes to the plain form: 1000 stays "1000" because "1e+03" is longer, 0.001 ties at five
  // characters and stays plain, and 1e-4 becomes "1e-04".
  const double kValues[] = {0.0,      -0.0,     1.0,   -1.0,    0.5,
                            0.1,      1e8,      1e7,   123456,  1234567.0,
                            1e-4,     1e-5,     0.001, 1e21,    1e22,
                            3.14,     -2.5e-10, 1e300, 5e-324,  1.7976931348623157e308,
                            100,      1000,     1e15,  1.25e15, 123.456,
                            HUGE_VAL, -HUGE_VAL};
  for (double value : kValues) {
    SCOPED_TRACE(value);
    EXPECT_EQ(shortestDouble(value), standardText(value));
  }
  // The fixed seed repeats the same values on every run with the same library, so a failure can be
  // reproduced.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  for (int i = 0; i < 20000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    // Asserting stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(shortestDouble(value), standardText(value)) << value;
    // Random values mostly need many digits; rounding to three decimals adds short ones, such as
    // 3.14159 becoming 3.142. Tiny negative values become -0, whose sign must be written too.
    const double rounded = std::round(value * 1000) / 1000;
    ASSERT_EQ(shortestDouble(rounded), standardText(rounded)) << rounded;
  }
}

}  // namespace
