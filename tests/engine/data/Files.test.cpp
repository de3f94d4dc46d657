/*
 * Exercises path lookup, default folders and atomic writing of the shared Files object against
 * real temporary folders. The fixture restores the environment and resets that object after each
 * test, because both outlive a single test. Write failures are provoked for real: by a missing
 * folder, a folder as target, a lowered file size limit and a read-only folder used from a child
 * process. The checks that follow look at the old bytes, the names left in the folder and the
 * number of log lines.
 */
#include "engine/data/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

// Parent folders are made first because a stream does not create them. The stream is a temporary,
// so the file is flushed and closed when the statement ends and can be read at once.
void writeText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The iteration order is unspecified, so the callers compare against a single name. A leftover
// temporary file would show up as an extra one.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

// Saves the variables the defaults come from and puts them back, with the singleton's state.
class FilesTest : public ::testing::Test {
 protected:
  // The order matters: saved_[i] holds the value of kVariables[i].
  static constexpr const char* kVariables[] = {"OPPOSITES_RESOURCES", "OPPOSITES_WRITABLE",
                                               "XDG_DATA_HOME", "HOME"};

  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // The text is copied because a later setenv may invalidate the pointer. An unset variable is
      // kept as nullopt, apart from one that is set but empty.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }

  void TearDown() override {
    // The variables go back before the reset, so defaults looked up afterwards come from the real
    // environment.
    for (size_t i = 0; i < saved_.size(); ++i) setOrUnset(kVariables[i], saved_[i]);
    Files::instance().resetForTesting();
  }

  static void setOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  testing_support::TempDir dir_;

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(FilesTest, RelativePathsResolveAgainstTheResourceRoot) {
  Files& files = Files::instance();
  files.setResourceRoot(dir_.path() + "res");
  EXPECT_EQ(files.resourceRoot(), dir_.path() + "res/");
  EXPECT_EQ(files.fullPath("PublicAudio/pubclick.mp3"),
            dir_.path() + "res/PublicAudio/pubclick.mp3");
  EXPECT_EQ(files.fullPath("/etc/hostname"), "/etc/hostname");

  // The explicit length keeps the zero byte; as a plain C string the text would end after 'a'.
  // Reading must return all three bytes.
  writeText(dir_.path() + "res/UnitMenu/image/list.plist", std::string("a\0b", 3));
  EXPECT_TRUE(files.exists("UnitMenu/image/list.plist"));
  EXPECT_FALSE(files.exists("UnitMenu/image"));  // a folder is not a file
  EXPECT_FALSE(files.exists("UnitMenu/image/absent.plist"));
  EXPECT_FALSE(files.exists(""));
  EXPECT_EQ(files.readFile("UnitMenu/image/list.plist"), std::string("a\0b", 3));
  EXPECT_EQ(files.readFile(dir_.path() + "res/UnitMenu/image/list.plist"), std::string("a\0b", 3));
  EXPECT_FALSE(files.readFile("UnitMenu/image/absent.plist").has_value());
  EXPECT_FALSE(files.readFile("UnitMenu").has_value());
}

TEST_F(FilesTest, WritablePathIsCreatedOnFirstUse) {
  Files& files = Files::instance();
  std::string folder = dir_.path() + "a/b";
  files.setWritablePath(folder);
  // Setting the path creates nothing; the folder appears when writablePath() is called.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(files.writablePath(), folder + "/");
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FilesTest, UncreatableWritablePathLogsOnce) {
  // A regular file stands where a parent folder is needed, so creating the folder fails even for
  // root.
  writeText(dir_.path() + "plainfile", "x");
  Files& files = Files::instance();
  files.setWritablePath(dir_.path() + "plainfile/sub");
  testing_support::LogCapture capture;
  files.writablePath();
  files.writablePath();
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.contains("plainfile/sub"));
}

TEST_F(FilesTest, DefaultsComeFromTheEnvironment) {
  struct Case {
    const char* label;
    std::optional<std::string> resources, writable, dataHome, home;
    std::string expectedRoot, expectedWritable;
  };
  const std::string tmp = dir_.path();
  const std::string cwdResources = fs::current_path().string() + "/Resources/";
  // The first case shows the overrides winning over the other variables. In the last, an empty
  // override counts as unset and "rel" is not absolute, so the path is built from HOME as
  // home/.local/share/opposites/.
  const Case kCases[] = {
      {"overrides", tmp + "res", tmp + "w", tmp + "xdg", tmp + "home", tmp + "res/", tmp + "w/"},
      {"xdg data home", std::nullopt, std::nullopt, tmp + "xdg", tmp + "home", cwdResources,
       tmp + "xdg/opposites/"},
      {"relative xdg is ignored", std::nullopt, "", "rel", tmp + "home", cwdResources,
       tmp + "home/.local/share/opposites/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    setOrUnset("OPPOSITES_RESOURCES", c.resources);
    setOrUnset("OPPOSITES_WRITABLE", c.writable);
    setOrUnset("XDG_DATA_HOME", c.dataHome);
    setOrUnset("HOME", c.home);
    // The reset follows the changes to the variables, so the lookups below start from this case's
    // values.
    Files::instance().resetForTesting();
    EXPECT_EQ(Files::instance().resourceRoot(), c.expectedRoot);
    EXPECT_EQ(Files::instance().writablePath(), c.expectedWritable);
    EXPECT_TRUE(fs::is_directory(c.expectedWritable));
  }
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  std::string target = dir_.path() + "recommendlist";
  writeText(target, "old content that is longer");
  // Mode 0640 differs from the 0600 that mkstemp gives and from the common 0644, so the later
  // check shows that the old file's mode is carried over to its replacement.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // The four bytes include the final zero, and they are shorter than the old text, so a tail left
  // from it would show.
  ASSERT_TRUE(Files::instance().writeFileAtomic(target, std::string("new\0", 4)));
  EXPECT_EQ(engine::readWholeFile(target), std::string("new\0", 4));
  EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"recommendlist"});
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  std::string fresh = dir_.path() + "fresh";
  ASSERT_TRUE(Files::instance().writeFileAtomic(fresh, ""));
  EXPECT_EQ(engine::readWholeFile(fresh), "");
}

// Lowers the largest file size this process may write, so that a write fails halfway.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft one
  // again without special rights. SIGXFSZ would end the process by default; while it is ignored,
  // the write fails with an error instead.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the handler returns, so no write can meet the low limit with the
    // default signal action in place.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(FilesTest, FailedWritesKeepTheOldFileAndLogIt) {
  struct Case {
    const char* label;
    std::string target;
    bool limitSize;
  };
  const std::string kept = dir_.path() + "kept/settings.plist";
  const Case kCases[] = {
      {"folder missing", dir_.path() + "no/such/folder/settings.plist", false},
      {"target is a folder", dir_.path() + "kept", false},
      {"write fails halfway", kept, true},
  };
  writeText(kept, "old");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    testing_support::LogCapture capture;
    bool written;
    {
      // The limit holds for the whole process, including the test's own output, so this scope ends
      // it before the checks run. With a limit of 16, the 4096 bytes cannot all be written.
      std::optional<FileSizeLimit> limit;
      if (c.limitSize) limit.emplace(16);
      written = Files::instance().writeFileAtomic(c.target, std::string(4096, 'n'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains(c.target));
    EXPECT_EQ(engine::readWholeFile(kept), "old");
    EXPECT_EQ(namesIn(dir_.path() + "kept"), std::vector<std::string>{"settings.plist"});
  }
}

TEST_F(FilesTest, ReadOnlyFolderKeepsTheOldFile) {
  std::string folder = dir_.path() + "locked";
  writeText(folder + "/settings.plist", "old");
  // Without write permission no entry can be created or renamed in the folder, while the file in
  // it stays readable.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes anywhere, so the write runs in a child that gave up the rights to do so.
  const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
    // Failed expectations in a child do not reach the parent's test result, so the exit code names
    // the step: 10 if the rights could not be dropped, 11 if the folder is still writable, 12 if
    // the write succeeded, 13 if the log is wrong.
    if (!testing_support::dropPermissionOverrides()) return 10;
    if (access(folder.c_str(), W_OK) == 0) return 11;
    testing_support::LogCapture capture;
    if (Files::instance().writeFileAtomic(folder + "/settings.plist", "new")) return 12;
    return capture.lines().size() == 1 && capture.contains(folder) ? 0 : 13;
  });
  // Write permission must return before the fixture ends, or the temporary folder's contents could
  // not be deleted without root rights.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(outcome.exitedWith(0)) << outcome.describe();
  EXPECT_EQ(engine::readWholeFile(folder + "/settings.plist"), "old");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.plist"});
}

}  // namespace
