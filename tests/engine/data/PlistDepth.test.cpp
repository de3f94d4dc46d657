// Property lists nested past the bound, or built to grow when read, count as malformed before
// libplist or our conversion walk them: deep ones overflowed the stack (our conversion from a
// hundred thousand XML levels, libplist itself from as many binary ones), and binary containers
// shared by many references were copied for each one.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Plist.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StageHarness.h"

namespace {

using engine::kMaxPlistDepth;

std::string repeat(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// `levels` containers, arrays and dictionaries in turn, around one boolean.
std::string xmlNested(int levels) {
  std::string xml = "<plist version=\"1.0\">";
  for (int i = 0; i < levels; ++i) xml += i % 2 == 0 ? "<array>" : "<dict><key>k</key>";
  xml += "<true/>";
  for (int i = levels - 1; i >= 0; --i) xml += i % 2 == 0 ? "</array>" : "</dict>";
  return xml + "</plist>";
}

// Four-byte big-endian reference to object `index`.
std::string ref(uint32_t index) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((index >> shift) & 0xFF);
  return out;
}

// A bplist00 file of the objects (`top` names the root), with four-byte offsets and references.
std::string binaryPlist(const std::vector<std::string>& objects, uint32_t top = 0) {
  std::string file = "bplist00";
  std::string offsets;
  for (const std::string& object : objects) {
    offsets += ref(static_cast<uint32_t>(file.size()));
    file += object;
  }
  const auto table = static_cast<uint32_t>(file.size());
  std::string trailer(32, '\0');
  trailer[6] = 4;  // offset size
  trailer[7] = 4;  // reference size
  trailer.replace(12, 4, ref(static_cast<uint32_t>(objects.size())));
  trailer.replace(20, 4, ref(top));
  trailer.replace(28, 4, ref(table));
  return file + offsets + trailer;
}

// `levels` arrays, each holding the next `fanout` times, around one boolean.
std::string binaryArrays(int levels, int fanout = 1) {
  std::vector<std::string> objects;
  for (int i = 0; i < levels; ++i) {
    std::string array(1, static_cast<char>(0xA0 | fanout));
    for (int k = 0; k < fanout; ++k) array += ref(static_cast<uint32_t>(i + 1));
    objects.push_back(array);
  }
  objects.emplace_back(1, '\x09');
  return binaryPlist(objects);
}

// `levels` dictionaries, each holding the next under the key "k", around one boolean.
std::string binaryDictionaries(int levels) {
  std::vector<std::string> objects{"\x51k"};
  for (int i = 0; i < levels; ++i) {
    objects.push_back("\xD1" + ref(0) + ref(static_cast<uint32_t>(i + 2)));
  }
  objects.emplace_back(1, '\x09');
  return binaryPlist(objects, 1);
}

TEST(PlistDepth, FilesPastTheBoundAreMalformedAndTheBoundItselfReads) {
  struct Case {
    const char* label;
    std::string bytes;
    bool reads;
    const char* why;  // in the log line of a refused file
  };
  std::string sharing = "\xAF\x10\xC8";             // an array of 200 (the long count form) ...
  for (int i = 0; i < 200; ++i) sharing += ref(1);  // ... references to one text
  const Case kCases[] = {
      {"XML at the bound", xmlNested(kMaxPlistDepth), true, nullptr},
      {"XML one level past", xmlNested(kMaxPlistDepth + 1), false, "nested deeper"},
      {"XML whose level past the bound is an empty array",
       "<plist>" + repeat("<array>", kMaxPlistDepth) + "<array/>" +
           repeat("</array>", kMaxPlistDepth) + "</plist>",
       false, "nested deeper"},
      {"XML a hundred thousand deep", xmlNested(100000), false, "nested deeper"},
      {"XML with deep tags only inside a comment",
       "<plist><array><!--" + repeat("<array>", 1000) + "--><true/></array></plist>", true,
       nullptr},
      {"XML whose tags hide their ends in attributes",
       "<plist>" + repeat("<array a=\"/>\">", 1000) + repeat("</array>", 1000) + "</plist>", false,
       "nested deeper"},
      {"binary at the bound", binaryArrays(kMaxPlistDepth), true, nullptr},
      {"binary one level past", binaryArrays(kMaxPlistDepth + 1), false, "nested deeper"},
      {"binary a hundred thousand deep", binaryArrays(100000), false, "nested deeper"},
      {"binary dictionaries at the bound", binaryDictionaries(kMaxPlistDepth), true, nullptr},
      {"binary dictionaries one level past", binaryDictionaries(kMaxPlistDepth + 1), false,
       "nested deeper"},
      {"binary array holding itself", binaryPlist({"\xA1" + ref(0)}), false, "nested deeper"},
      {"binary arrays holding the next twice, a million nodes once copied", binaryArrays(20, 2),
       false, "overlap"},
      {"binary text shared by two hundred references", binaryPlist({sharing, "\x53one"}), true,
       nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    testing_support::LogCapture log;
    const std::optional<engine::Value> value = engine::parsePlist(c.bytes, "Deep/file.plist");
    EXPECT_EQ(value.has_value(), c.reads);
    if (c.reads) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains("Deep/file.plist"));
      EXPECT_TRUE(log.contains(c.why));
    }
  }
}

TEST(PlistDepth, SheetsAndParticleFilesPastTheBoundLoadNothing) {
  testing_support::StageHarness stage;
  const std::string deep = "<plist><dict><key>texture</key><string>t.png</string>" +
                           repeat("<key>frames</key><dict>", 1000) + repeat("</dict>", 1000) +
                           "</dict></plist>";
  const std::string path = stage.writablePath() + "deep.plist";
  std::ofstream(path, std::ios::binary) << deep;

  engine::Scene* scene = engine::Scene::create();
  stage.run(scene);
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path));
  engine::RefPtr<engine::ParticleSystem> particles(engine::ParticleSystem::create(path));
  ASSERT_TRUE(particles);
  particles->setPosition(100, 100);
  scene->addChild(particles.get());
  stage.advance(0.5);
  EXPECT_EQ(particles->particleCount(), 0u);
  EXPECT_EQ(log.lines().size(), 3u) << "the sheet's two lines and the particle file's one";
}

}  // namespace
