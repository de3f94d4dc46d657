/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions from one table of pairs. The
 * first test turns the bytes of each row into UTF-16. The second runs the same rows backwards,
 * leaving out those whose expected text holds U+FFFD, because a replacement no longer tells which
 * bytes it stands for. Lone surrogates do not come out of well-formed UTF-8, so they are checked
 * apart from the table.
 */
#include "engine/jni/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::jni::utf8ToUtf16;

// Both texts are string objects rather than pointers so that a row can hold a zero character; such
// a row must pass its length, as the embedded nul one does with 3.
struct Case {
  const char* label;
  std::string utf8;
  std::u16string utf16;
};

// Ill-formed input follows the "maximal subpart" rule: one U+FFFD per maximal ill-formed
// subsequence, and a byte that breaks a sequence is read again as the start of the next one.
const Case kCases[] = {
    {"empty", "", u""},
    {"ascii", "sendMSG_PlayEffect", u"sendMSG_PlayEffect"},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
    {"cjk", "\xE5\xA4\xA7\xE5\xB0\x8F", u"\u5927\u5C0F"},
    {"combining mark after blank", "java \xD6\xB4\xE6\x89\xA7", u"java \u05B4\u6267"},
    {"emoji becomes a surrogate pair", "\xF0\x9F\x90\x98!", u"\xD83D\xDC18!"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"stray continuation bytes",
     "a\x80\xBF"
     "b",
     u"a\xFFFD\xFFFD"
     u"b"},
    {"lead bytes that never start a character", "\xC0\xC1\xF5\xFF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"truncated at the end", "ok\xE5\xA4", u"ok\xFFFD"},
    {"truncated emoji at the end", "\xF0\x9F\x90", u"\xFFFD"},
    {"truncated then ascii",
     "\xE5"
     "a",
     u"\xFFFD"
     u"a"},
    {"truncated then a new character", "\xE5\xA4\xE5\xB0\x8F", u"\xFFFD\u5C0F"},
    {"overlong slash", "\xC0\xAF", u"\xFFFD\xFFFD"},
    {"overlong three-byte", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
    {"overlong four-byte", "\xF0\x80\x80\xAF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"smallest three-byte and four-byte forms", "\xE0\xA0\x80\xF0\x90\x80\x80",
     u"\u0800\xD800\xDC00"},
    {"last before the surrogates", "\xED\x9F\xBF", u"\uD7FF"},
};

TEST(Utf8ToUtf16, ConvertsWellFormedAndReplacesIllFormedInput) {
  for (const auto& c : kCases) {
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.label;
  }
}

TEST(Utf16ToUtf8, RoundTripsWellFormedTextAndReplacesLoneSurrogates) {
  for (const auto& c : kCases) {
    // The search cannot tell a replacement from a U+FFFD that was properly encoded in the input,
    // so a row with the latter would be skipped here too.
    if (c.utf16.find(u'\xFFFD') != std::u16string::npos)
      continue;  // ill-formed inputs do not round-trip
    EXPECT_EQ(engine::jni::utf16ToUtf8(c.utf16), c.utf8) << c.label;
  }
  EXPECT_EQ(engine::jni::utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD") << "lone high surrogate";
  // Only the surrogate is replaced and the x after it survives. As x is no hex digit, it ends the
  // escape without splitting the literal.
  EXPECT_EQ(engine::jni::utf16ToUtf8(u"\xDC18x"), "\xEF\xBF\xBDx") << "lone low surrogate";
}

}  // namespace
