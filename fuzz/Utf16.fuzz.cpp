// Text to and from Java: UTF-8 to UTF-16 and back, checked against a reference decoder written
// straight from the Unicode table of well-formed byte sequences, which replaces each maximal
// ill-formed subpart by one U+FFFD. The input is read both as UTF-8 and as UTF-16 code units.
#include "engine/jni/Utf16.h"

#include <string>

#include "fuzz/FuzzSupport.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The ranges of each byte of a well-formed sequence, by its first byte (Unicode Table 3-7).
struct Form {
  unsigned char firstLow, firstHigh;
  unsigned char secondLow, secondHigh;  // the second byte; later ones are 80..BF
  int length;
};
constexpr Form kForms[] = {
    {0x00, 0x7F, 0, 0, 1},       {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

struct Decoded {
  std::u32string codePoints;
  bool wellFormed = true;
};

Decoded referenceDecode(const std::string& bytes) {
  Decoded out;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const Form* form = nullptr;
    for (const Form& f : kForms) {
      if (lead >= f.firstLow && lead <= f.firstHigh) form = &f;
    }
    if (!form) {
      out.codePoints.push_back(kReplacement);
      out.wellFormed = false;
      ++i;
      continue;
    }
    char32_t value = form->length == 1 ? lead : lead & (0xFF >> (form->length + 1));
    size_t taken = 1;
    for (; taken < static_cast<size_t>(form->length); ++taken) {
      if (i + taken >= bytes.size()) break;
      const auto next = static_cast<unsigned char>(bytes[i + taken]);
      const unsigned char low = taken == 1 ? form->secondLow : 0x80;
      const unsigned char high = taken == 1 ? form->secondHigh : 0xBF;
      if (next < low || next > high) break;
      value = (value << 6) | (next & 0x3F);
    }
    if (taken == static_cast<size_t>(form->length)) {
      out.codePoints.push_back(value);
    } else {
      out.codePoints.push_back(kReplacement);
      out.wellFormed = false;
    }
    i += taken;  // a maximal subpart: the byte that broke the sequence starts the next one
  }
  return out;
}

std::u16string referenceUtf16(const std::u32string& codePoints) {
  std::u16string out;
  for (char32_t c : codePoints) {
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

// UTF-16 with each unpaired surrogate replaced, as Java text reaching us must be read.
std::u16string withPairedSurrogatesOnly(const std::u16string& units) {
  std::u16string out;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool low = u >= 0xDC00 && u <= 0xDFFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      out.push_back(u);
      out.push_back(units[++i]);
    } else {
      out.push_back(high || low ? static_cast<char16_t>(kReplacement) : u);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::jni::utf16ToUtf8;
  using engine::jni::utf8ToUtf16;
  const std::string bytes = fuzz_support::bytesOf(data, size);

  // As UTF-8 from the game: exactly what the reference decodes, and back again unchanged when
  // the input was well formed.
  const Decoded decoded = referenceDecode(bytes);
  const std::u16string units = utf8ToUtf16(bytes);
  if (units != referenceUtf16(decoded.codePoints)) {
    fuzz_support::fail("UTF-8 decodes unlike the reference");
  }
  const std::string back = utf16ToUtf8(units);
  if (decoded.wellFormed && back != bytes) {
    fuzz_support::fail("well-formed UTF-8 does not survive a round trip");
  }
  if (!referenceDecode(back).wellFormed) fuzz_support::fail("UTF-16 encodes to ill-formed UTF-8");

  // As UTF-16 from Java: the bytes in pairs, low byte first.
  std::u16string javaText;
  for (size_t i = 0; i + 1 < size; i += 2) {
    javaText.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  const std::string utf8 = utf16ToUtf8(javaText);
  if (!referenceDecode(utf8).wellFormed)
    fuzz_support::fail("Java text encodes to ill-formed UTF-8");
  if (utf8ToUtf16(utf8) != withPairedSurrogatesOnly(javaText)) {
    fuzz_support::fail("Java text does not survive a round trip");
  }
  return 0;
}
