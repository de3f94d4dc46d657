/*
 * Reads and writes decimal doubles through strtod and snprintf. Reading first measures how far the
 * accepted grammar runs and hands strtod only that slice, since strtod alone would also take
 * blanks, '+' and hex. Writing raises the precision until the text reads back as the same value,
 * then lays those digits out both ways and keeps the shorter. Both directions count on the C
 * locale in force using '.' as its decimal point.
 */
#include "engine/data/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::number_text {
namespace {

// `word` must be in lower case, as only `text` is folded. The cast matters because tolower is
// undefined for negative char values.
bool startsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  }
  return true;
}

size_t digitsAt(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  return end - at;
}

// The length of the number at the start of `text`, 0 when there is none.
size_t numberLength(std::string_view text) {
  size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::string_view rest = text.substr(at);
  // The long word is tried first; otherwise "infinity" would match "inf" and count as 3
  // characters, not 8.
  if (startsWithWord(rest, "infinity")) return at + 8;
  if (startsWithWord(rest, "inf")) return at + 3;
  if (startsWithWord(rest, "nan")) {
    size_t end = at + 3;
    // nan(n-char-sequence) is taken whole, or only "nan" when it does not close.
    if (end < text.size() && text[end] == '(') {
      size_t close = end + 1;
      while (close < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[close])) || text[close] == '_')) {
        ++close;
      }
      // "nan(a1)" counts 7 characters, while "nan(a1" counts 3.
      if (close < text.size() && text[close] == ')') end = close + 1;
    }
    return end;
  }
  const size_t whole = digitsAt(text, at);
  at += whole;
  size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    fraction = digitsAt(text, at + 1);
    // The point counts only with a digit on at least one side: "5." and ".5" each take 2
    // characters, "." alone none.
    if (whole > 0 || fraction > 0) at += 1 + fraction;
  }
  if (whole == 0 && fraction == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t sign = at + 1 < text.size() && (text[at + 1] == '+' || text[at + 1] == '-') ? 1 : 0;
    const size_t exponent = digitsAt(text, at + 1 + sign);
    // An exponent without digits is left unread: "2e+3" takes 4 characters, "2e+" only the 2.
    if (exponent > 0) at += 1 + sign + exponent;
  }
  return at;
}

}  // namespace

double leadingDouble(std::string_view text, size_t& length) {
  length = numberLength(text);
  if (length == 0) return 0.0;
  // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
  return std::strtod(std::string(text.substr(0, length)).c_str(), nullptr);
}

std::string shortestDouble(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back as the value.
  char scientific[48];
  // Precision counts digits after the point, so 0 means one significant digit: 0.1 stops there
  // with "1e-01". Seventeen significant digits, precision 16, are enough for any IEEE double.
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
    if (std::strtod(scientific, nullptr) == value) break;
  }
  // "[-]d[.ddd]e±XX" into its sign, digits and exponent.
  const std::string text(scientific);
  const bool negative = text[0] == '-';
  const size_t e = text.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  // 1234.5 arrives as "1.2345e+03", giving digits "12345" and exponent 3.
  const int exponent = std::atoi(text.c_str() + e + 1);
  const std::string sign = negative ? "-" : "";

  std::string fixed;
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) {
    // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digits.
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    // A whole number: to_chars writes its exact digits (past 2^53 they need not end in zeros).
    char whole[400];
    // The largest double has 309 digits before the point, so the buffer holds any. fabs drops the
    // sign, which is added at the end.
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    fixed = whole;
  } else {
    // The point goes after exponent + 1 digits: "12345" with exponent 3 becomes "1234.5".
    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<size_t>(exponent + 1));
  }
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  const std::string science =
      digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + exponentText;
  // The sign would lengthen both forms equally, so it stays out of the comparison. 100000 becomes
  // "1e+05" (5 characters against 6), while 10000 ties at 5 and stays fixed.
  return sign + (science.size() < fixed.size() ? science : fixed);
}

}  // namespace engine::number_text
