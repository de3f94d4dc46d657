// UTF-8 to UTF-16 for Java strings (JNI's NewStringUTF wants modified UTF-8, which real UTF-8
// text with 4-byte characters is not).
#pragma once

#include <string>

namespace engine::jni {

// Ill-formed input never fails: each maximal ill-formed subsequence (stray continuation byte,
// truncated sequence, overlong form, encoded surrogate, value above U+10FFFF) becomes one U+FFFD.
// Characters above U+FFFF become surrogate pairs. Embedded NUL bytes are kept.
std::u16string utf8ToUtf16(const std::string& utf8);

// The reverse, for text that comes from Java (GetStringUTFChars would give modified UTF-8, which
// spells characters above U+FFFF as two 3-byte halves). Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace engine::jni
