#include "Classes/plugins/ads/JsonText.h"

#include <cstddef>

namespace json_text {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 0x20;
}

// Where the number starting at `at` ends, by the grammar
//   number = [ "-" ] ( "0" / %x31-39 *DIGIT ) [ "." 1*DIGIT ] [ ( "e" / "E" ) [ "-" / "+" ] 1*DIGIT
//   ]
// or npos when the text there is no such number. A number runs on into nothing that could still
// be part of one: "01" is not a 0 followed by a 1.
size_t numberEnd(std::string_view text, size_t at) {
  auto digitsFrom = [&](size_t from) {
    size_t end = from;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end;
  };
  if (at < text.size() && text[at] == '-') ++at;
  if (at >= text.size() || !isDigit(text[at])) return std::string_view::npos;
  at = text[at] == '0' ? at + 1 : digitsFrom(at);
  if (at < text.size() && text[at] == '.') {
    const size_t end = digitsFrom(at + 1);
    if (end == at + 1) return std::string_view::npos;
    at = end;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t end = digitsFrom(at);
    if (end == at) return std::string_view::npos;
    at = end;
  }
  if (at < text.size()) {
    const char next = text[at];
    if (isDigit(next) || next == '.' || next == 'e' || next == 'E' || next == '+' || next == '-') {
      return std::string_view::npos;
    }
  }
  return at;
}

}  // namespace

bool holdsZeroByte(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

bool tokensAreStrict(std::string_view text) {
  bool inString = false;
  char lastOutside = '\0';  // the last character outside strings that is not white space
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (!inString && !isWhiteSpace(c)) {
      if ((c == '}' || c == ']') && lastOutside == ',') return false;
      lastOutside = c;
    }
    if (inString) {
      if (c == '\\') {
        // The escape itself is the reader's to judge; only a raw control character is ours.
        if (++at < text.size() && isControl(text[at])) return false;
      } else if (c == '"') {
        inString = false;
      } else if (isControl(c)) {
        return false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '-' || isDigit(c)) {
      const size_t end = numberEnd(text, at);
      if (end == std::string_view::npos) return false;
      at = end - 1;
    } else if (c == '+' || c == '.') {
      return false;  // outside a string these only ever belong to a number
    } else if (c == '/') {
      return false;  // outside a string only a comment starts so
    }
  }
  return true;
}

}  // namespace json_text
