// The MD5 digest (RFC 1321) of a text's exact bytes, as 32 lower-case hex digits; the cache names
// its icons by it.
#pragma once

#include <string>

namespace md5_hex {

constexpr size_t kDigits = 32;

std::string of(const std::string& bytes);
// Whether `text` has the form of() answers: exactly 32 characters of 0-9 and a-f.
bool isDigest(const std::string& text);

}  // namespace md5_hex
