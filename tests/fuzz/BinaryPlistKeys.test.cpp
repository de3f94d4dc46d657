// A binary property list whose dictionary key holds a zero byte used to abort the process inside
// libplist (an assertion when the key was read). Such a file now reads as malformed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Plist.h"
#include "tests/support/LogCapture.h"

namespace {

// A bplist00 file of the given objects (object 0 the root), one-byte offsets and references.
std::string binaryPlist(const std::vector<std::string>& objects) {
  std::string file = "bplist00";
  std::vector<uint8_t> offsets;
  for (const std::string& object : objects) {
    // Taken before the object is appended, so it is where the object starts. For the plain key
    // case, objects of 3, 3 and 1 bytes start at 8, 11 and 14, and the offset table at 15.
    // Everything before the table must stay under 256 bytes for one-byte offsets to hold.
    offsets.push_back(static_cast<uint8_t>(file.size()));
    file += object;
  }
  const auto table = static_cast<uint8_t>(file.size());
  for (uint8_t offset : offsets) file += static_cast<char>(offset);
  std::string trailer(32, '\0');
  trailer[6] = 1;  // offset size
  trailer[7] = 1;  // reference size
  // The trailer's counts are big-endian eight-byte numbers, so a small value goes in the last byte
  // of each. The root's index stays zero, which picks object 0.
  trailer[15] = static_cast<char>(objects.size());
  trailer[31] = static_cast<char>(table);
  return file + trailer;
}

// Takes a list because a string built from a literal would end at its first zero byte.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(BinaryPlistKeys, AKeyWithAZeroByteMakesTheFileMalformedInsteadOfAborting) {
  struct Case {
    const char* label;
    std::vector<std::string> objects;
    bool reads;
  };
  const std::string yes = bytes({0x09});
  // The zero counts only as a character of a key. The units 4E00 and 0061 each hold a zero byte
  // but are not U+0000, so that key must read; a search byte by byte would wrongly refuse it. The
  // last rows check that nested dictionaries and longer count encodings are looked into as well.
  const Case kCases[] = {
      {"plain key", {bytes({0xD1, 1, 2}), bytes({0x52, 'a', 'b'}), yes}, true},
      {"ASCII key with a zero", {bytes({0xD1, 1, 2}), bytes({0x53, 'a', 0, 'b'}), yes}, false},
      {"UTF-16 key with U+0000", {bytes({0xD1, 1, 2}), bytes({0x62, 0, 'a', 0, 0}), yes}, false},
      {"UTF-16 key whose units only contain zero bytes",
       {bytes({0xD1, 1, 2}), bytes({0x62, 0x4E, 0x00, 0x00, 0x61}), yes},
       true},
      {"zero in a value, not a key",
       {bytes({0xD1, 1, 2}), bytes({0x51, 'k'}), bytes({0x53, 'a', 0, 'b'})},
       true},
      {"key of a dictionary inside an array",
       {bytes({0xA1, 1}), bytes({0xD1, 2, 3}), bytes({0x51, 0}), yes},
       false},
      {"long count form",
       {bytes({0xDF, 0x10, 0x01, 1, 2}), bytes({0x5F, 0x10, 0x02, 'x', 0}), yes},
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    // Created anew for each case, before the parse, so the single line expected below comes from
    // this file alone.
    testing_support::LogCapture log;
    const std::optional<engine::Value> value = engine::parsePlist(binaryPlist(c.objects), "case");
    EXPECT_EQ(value.has_value(), c.reads);
    if (!c.reads) {
      EXPECT_EQ(log.lines().size(), 1u);
      // The name given to parsePlist has to appear in the message, so a reader of the log can tell
      // which file was malformed.
      EXPECT_TRUE(log.contains("case"));
    }
  }
}

TEST(BinaryPlistKeys, TheSameKeyInXmlReadsUpToTheZero) {
  const char kXml[] = "<plist><dict><key>a\0b</key><true/></dict></plist>";
  // The explicit length keeps the zero inside the text and drops only the terminator. Inside the
  // literal, b is no octal digit, so the escape ends before it.
  const std::string xml(kXml, sizeof kXml - 1);
  const std::optional<engine::Value> value = engine::parsePlist(xml, "xml");
  ASSERT_TRUE(value.has_value());
  // The key was cut at the zero: the entry is found under a, and the b is lost.
  EXPECT_TRUE((*value)["a"].asBool());
}

}  // namespace
