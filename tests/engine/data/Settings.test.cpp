/*
 * Exercises the boolean settings store against a real plist file in a temporary folder. The store
 * is one instance for the whole process, so the fixture points it at a fresh folder and reloads it
 * before each test body. A value goes from setBool() into memory, reaches the disk at flush(), and
 * is read back after a reload. The tests look at the disk side either through such a reload or by
 * parsing the file with readPlistFile(), and catch load messages with a LogCapture.
 */
#include "engine/data/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Files;
using engine::Settings;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { useFolder(dir_.path()); }
  void TearDown() override { Files::instance().resetForTesting(); }

  void useFolder(const std::string& folder) {
    // The folder comes first: the reload drops the values in memory, and the next load must look
    // in the new place.
    Files::instance().setWritablePath(folder);
    Settings::instance().reloadForTesting();
  }

  // The parts are joined without a separator, so path() has to end in one.
  std::string settingsFile() const { return dir_.path() + Settings::kFileName; }

  void writeSettingsFile(const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // reload.
    std::ofstream(settingsFile(), std::ios::binary) << text;
    Settings::instance().reloadForTesting();
  }

  testing_support::TempDir dir_;
};

TEST_F(SettingsTest, AbsentKeysAnswerTheDefault) {
  EXPECT_TRUE(Settings::instance().getBool("adsisshow", true));
  EXPECT_FALSE(Settings::instance().getBool("adsisshow", false));
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));  // reading writes nothing
}

TEST_F(SettingsTest, FlushedValuesSurviveAReload) {
  Settings& settings = Settings::instance();
  settings.setBool("adsisshow", false);
  settings.setBool("other", true);
  // The default is the opposite of the stored value, so a lost entry would show.
  EXPECT_FALSE(settings.getBool("adsisshow", true));
  ASSERT_TRUE(settings.flush());

  settings.reloadForTesting();
  EXPECT_FALSE(settings.getBool("adsisshow", true));
  EXPECT_TRUE(settings.getBool("other", false));

  std::optional<engine::Value> stored = engine::readPlistFile(settingsFile());
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE((*stored)["adsisshow"].isBool());
  EXPECT_FALSE((*stored)["adsisshow"].asBool());
}

TEST_F(SettingsTest, UnflushedChangesAreLostOnReload) {
  Settings::instance().setBool("adsisshow", false);
  Settings::instance().reloadForTesting();
  EXPECT_TRUE(Settings::instance().getBool("adsisshow", true));
}

TEST_F(SettingsTest, FlushKeepsEntriesItDidNotSet) {
  writeSettingsFile(
      "<plist><dict><key>adsisshow</key><string>no</string>"
      "<key>volume</key><real>0.5</real></dict></plist>");
  Settings& settings = Settings::instance();
  EXPECT_FALSE(settings.getBool("adsisshow", true));  // text reads as a boolean
  settings.setBool("sound", true);
  ASSERT_TRUE(settings.flush());
  std::optional<engine::Value> stored = engine::readPlistFile(settingsFile());
  ASSERT_TRUE(stored.has_value());
  EXPECT_DOUBLE_EQ((*stored)["volume"].asDouble(), 0.5);
  EXPECT_TRUE((*stored)["sound"].asBool());
}

TEST_F(SettingsTest, CorruptFileLogsAndStartsEmpty) {
  // The first text breaks off inside a key; the second is complete but has an array at its root
  // where a dictionary is needed.
  for (const char* text :
       {"<plist><dict><key>adsisshow", "<plist><array><false/></array></plist>"}) {
    SCOPED_TRACE(text);
    testing_support::LogCapture capture;
    writeSettingsFile(text);
    EXPECT_TRUE(Settings::instance().getBool("adsisshow", true));
    EXPECT_TRUE(capture.contains(settingsFile()));

    // The next flush replaces the broken file with a good one.
    Settings::instance().setBool("adsisshow", false);
    ASSERT_TRUE(Settings::instance().flush());
    Settings::instance().reloadForTesting();
    EXPECT_FALSE(Settings::instance().getBool("adsisshow", true));
  }
}

// What a launch met in a file nested 1,500 arrays deep: the stored value is not believed (the
// file is malformed as a whole), and the next save writes a good file over it.
TEST_F(SettingsTest, AFileNestedPastTheBoundReadsAsDefaultsAndTheNextSaveReplacesIt) {
  const std::optional<std::string> deep = engine::readWholeFile(
      std::string(OPPOSITES_SOURCE_DIR) + "/tests/fixtures/data/deep-settings.plist");
  ASSERT_TRUE(deep.has_value());
  writeSettingsFile(*deep);
  // The capture starts after the reload, so the message must come from the read below: the file is
  // loaded at first use.
  testing_support::LogCapture capture;
  EXPECT_TRUE(Settings::instance().getBool("adsisshow", true));
  EXPECT_TRUE(capture.contains(settingsFile() + " (nested deeper than"));

  Settings::instance().setBool("sound", true);
  ASSERT_TRUE(Settings::instance().flush());
  std::optional<engine::Value> stored = engine::readPlistFile(settingsFile());
  ASSERT_TRUE(stored.has_value());
  // Comparing the whole value shows that nothing from the deep file was carried over.
  EXPECT_EQ(*stored, engine::Value(engine::Value::Dictionary{{"sound", engine::Value(true)}}));
}

TEST_F(SettingsTest, FlushIntoAnUnusableFolderFailsAndKeepsTheValues) {
  // A plain file takes the name, so no folder can be made beneath it.
  std::ofstream(dir_.path() + "blocker") << "x";
  testing_support::LogCapture capture;
  useFolder(dir_.path() + "blocker/sub");
  Settings::instance().setBool("adsisshow", false);
  EXPECT_FALSE(Settings::instance().flush());
  EXPECT_FALSE(Settings::instance().getBool("adsisshow", true));
}

}  // namespace
