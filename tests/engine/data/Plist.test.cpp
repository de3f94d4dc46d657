/*
 * Checks that property lists read from XML, binary bytes and files give the expected values, and
 * that written XML survives a round trip. The fixture file supplies the XML, toBinary converts it
 * through libplist, and expectFixtureContent holds both parses to the same content. Written
 * documents are judged by parsing them back, not by their text. Bad input must give no value and
 * one log line that names its source.
 */
#include "engine/data/Plist.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/data/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Value;

const std::string kFixture =
    std::string(OPPOSITES_SOURCE_DIR) + "/tests/fixtures/data/nested.plist";

std::string fixtureBytes() {
  std::optional<std::string> bytes = engine::readWholeFile(kFixture);
  // A missing fixture is recorded as a failure here, and the caller goes on with an empty string.
  EXPECT_TRUE(bytes.has_value()) << kFixture;
  return bytes.value_or("");
}

// The same document in binary form, made by libplist itself.
std::string toBinary(const std::string& xml) {
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  EXPECT_NE(root, nullptr);
  char* bin = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &bin, &length);
  // The length is passed because binary lists contain zero bytes, and the copy is made before
  // libplist's buffer is freed. The buffer and the node tree are released separately.
  std::string bytes(bin, length);
  plist_to_bin_free(bin);
  plist_free(root);
  return bytes;
}

// ASSERT macros return from the function they stand in, which therefore must return void; they end
// this helper, not the calling test.
void expectFixtureContent(const Value& root) {
  ASSERT_TRUE(root.isDict());
  const Value& sprites = root["publicSprite"];
  ASSERT_EQ(sprites.size(), 2u);
  const Value& first = sprites[0];
  EXPECT_EQ(first["name"].asString(), "btn0begin.png");
  // The number is stored as text, and asInt converts it on reading.
  EXPECT_TRUE(first["x"].isString());
  EXPECT_EQ(first["x"].asInt(), 120);
  EXPECT_EQ(first["y"].asInt(), -42);
  EXPECT_FALSE(first["flipx"].asBool());
  EXPECT_TRUE(first["hidden"].asBool());
  EXPECT_DOUBLE_EQ(first["z"].asDouble(), 2.75);
  EXPECT_EQ(first["tag"].asInt(), 0);  // absent
  EXPECT_EQ(sprites[1]["tag"].asInt(), 3);

  const Value& matrix = root["matrix"];
  ASSERT_EQ(matrix.size(), 3u);
  EXPECT_EQ(matrix[0][1].asInt(), 2);
  EXPECT_TRUE(matrix[1].isArray());
  EXPECT_EQ(matrix[1].size(), 0u);
  EXPECT_TRUE(matrix[2].isDict());

  EXPECT_EQ(root["text"].asString(), "big & small <大小>");
  // This is 2^53 + 1; passing through a double would turn it into 9007199254740992.
  EXPECT_EQ(root["big"].asInt(), 9007199254740993);  // beyond what a double holds exactly
  EXPECT_TRUE(root["off"].isBool());
  // The length of 4 is needed because the first byte is zero, which would otherwise end the
  // literal at once.
  EXPECT_EQ(root["blob"].asString(), std::string("\x00\x01\x02\xff", 4));
}

TEST(Plist, ParsesNestedXml) {
  std::optional<Value> root = engine::parsePlist(fixtureBytes(), kFixture);
  ASSERT_TRUE(root.has_value());
  expectFixtureContent(*root);
}

TEST(Plist, ParsesBinaryToTheSameValue) {
  std::string xml = fixtureBytes();
  std::optional<Value> fromXml = engine::parsePlist(xml);
  std::optional<Value> fromBinary = engine::parsePlist(toBinary(xml));
  ASSERT_TRUE(fromBinary.has_value());
  expectFixtureContent(*fromBinary);
  // Comparing whole values also covers entries that the helper does not visit.
  EXPECT_EQ(*fromBinary, *fromXml);
}

TEST(Plist, ReadsAFileByThePathGiven) {
  std::optional<Value> root = engine::readPlistFile(kFixture);
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ((*root)["publicSprite"][1]["name"].asString(), "aword0.png");
}

TEST(Plist, WrittenXmlReadsBackEqual) {
  // The values strain the writer: 1 << 62 needs 64-bit integers, 0.1 has no exact binary form and
  // so needs enough digits, and the title holds characters that XML must escape.
  Value original(Value::Dictionary{
      {"adsisshow", Value(false)},
      {"count", Value(-12)},
      {"large", Value(int64_t{1} << 62)},
      {"ratio", Value(0.1)},
      {"whole", Value(3.0)},
      {"title", Value("<big> & \"small\" 大")},
      {"list", Value(Value::Array{Value(1), Value("two"), Value(Value::Array{})})},
      {"nested", Value(Value::Dictionary{{"inner", Value(true)}})},
  });
  std::optional<Value> back = engine::parsePlist(engine::writePlistXml(original));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, original);
}

TEST(Plist, WritingLeavesNullsOut) {
  // A null in a dictionary loses its key, and a null in an array closes up, so 1 moves from index
  // 1 to index 0.
  Value withNulls(
      Value::Dictionary{{"gone", Value()}, {"kept", Value(Value::Array{Value(), Value(1)})}});
  std::optional<Value> back = engine::parsePlist(engine::writePlistXml(withNulls));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, Value(Value::Dictionary{{"kept", Value(Value::Array{Value(1)})}}));

  // A null root has nothing to leave out around it, so it is written as an empty dictionary and
  // still parses.
  std::optional<Value> emptyRoot = engine::parsePlist(engine::writePlistXml(Value()));
  ASSERT_TRUE(emptyRoot.has_value());
  EXPECT_EQ(*emptyRoot, Value::dictionary());
}

struct BadInput {
  const char* label;
  std::string bytes;
};

TEST(Plist, MalformedBytesLogOneLineNamingTheSource) {
  std::string binary = toBinary(fixtureBytes());
  // A binary list keeps its trailer at the end, so both the bare magic and the first half of a
  // valid file lack it.
  const BadInput kBad[] = {
      {"empty", ""},
      {"plain text", "not a property list"},
      {"truncated xml", fixtureBytes().substr(0, 300)},
      {"binary magic only", "bplist00"},
      {"binary garbage", "bplist00\x01\x02\x03garbage garbage garbage"},
      {"truncated binary", binary.substr(0, binary.size() / 2)},
  };
  for (const BadInput& bad : kBad) {
    SCOPED_TRACE(bad.label);
    testing_support::LogCapture capture;
    EXPECT_FALSE(engine::parsePlist(bad.bytes, "Broken/file.plist").has_value());
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("Broken/file.plist"), std::string::npos);
  }
}

TEST(Plist, MissingOrCorruptFileLogsItsPath) {
  testing_support::TempDir dir;
  std::string corrupt = dir.path() + "corrupt.plist";
  std::ofstream(corrupt) << "<plist><dict><key>a</key>";
  // The last path is the folder itself, which exists but cannot be read as a file. A failure to
  // read and a failure to parse must each leave just one line.
  for (const std::string& path : {dir.path() + "absent.plist", corrupt, dir.path()}) {
    SCOPED_TRACE(path);
    testing_support::LogCapture capture;
    EXPECT_FALSE(engine::readPlistFile(path).has_value());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find(path), std::string::npos);
  }
}

}  // namespace
