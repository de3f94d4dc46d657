// Decimal numbers to and from text as std::from_chars and std::to_chars do them, through the C
// library, for C++ libraries that lack the floating-point forms (libc++ before 17, which the
// browser build links). Value uses the standard ones where they exist.
#pragma once

#include <string>
#include <string_view>

namespace engine::number_text {

// The number at the start of `text` as from_chars reads it (an optional '-', then digits with an
// optional point and exponent, or inf, infinity or nan in any case; no blanks, '+' or hex), and
// in `length` how many characters it took: 0 when there is none. Out of range answers strtod's
// infinity or zero.
double leadingDouble(std::string_view text, size_t& length);

// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter (fixed
// on a tie), as to_chars(first, last, value) writes it.
std::string shortestDouble(double value);

}  // namespace engine::number_text
