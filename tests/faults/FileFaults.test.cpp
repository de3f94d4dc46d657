// The stored settings, and the pictures the file worker writes off the frame, under faults of the
// disk and of the process, each provoked in a child process: the child tries to store a new
// value, the parent then reads what is on disk. Whatever happened, the old file stays whole, and
// nothing torn is ever read back.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/FileWorker.h"
#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "engine/data/Settings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::Settings;
using testing_support::ChildOutcome;

constexpr int kFlushFailed = 0;
constexpr int kFlushSucceeded = 1;

// Files the readers see (hidden temporaries left by a killed writer are not among them).
std::vector<std::string> visibleNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (name.front() != '.') names.push_back(name);
  }
  return names;
}

std::vector<std::string> hiddenNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (name.front() == '.') names.push_back(name);
  }
  return names;
}

void limitFileSize(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

class FileFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.path() + "writable/";
    fs::create_directories(folder_);
    // What an earlier run stored: the feed allowed its banner.
    std::ofstream(folder_ + Settings::kFileName, std::ios::binary)
        << engine::writePlistXml(engine::Value(engine::Value::Dictionary{{"adsisshow", true}}));
    oldFile_ = *engine::readWholeFile(folder_ + Settings::kFileName);
  }

  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all);
    Files::instance().resetForTesting();
  }

  // In a child: `fault` prepares the process, then the feed's decision is stored. Answers how
  // the child ended.
  ChildOutcome storeInChild(const std::string& writable, const std::function<void()>& fault) {
    return testing_support::runInChild([&] {
      Files::instance().setWritablePath(writable);
      Settings::instance().reloadForTesting();
      fault();
      Settings::instance().setBool("adsisshow", false);
      return Settings::instance().flush() ? kFlushSucceeded : kFlushFailed;
    });
  }

  // The parent's view afterwards: the old settings, whole.
  void expectOldSettingsWhole() {
    EXPECT_EQ(engine::readWholeFile(folder_ + Settings::kFileName), oldFile_);
    EXPECT_EQ(visibleNames(folder_), std::vector<std::string>{Settings::kFileName});
    Files::instance().setWritablePath(folder_);
    testing_support::LogCapture log;
    Settings::instance().reloadForTesting();
    EXPECT_TRUE(Settings::instance().getBool("adsisshow", false));
    EXPECT_TRUE(log.lines().empty()) << "the file read back is not clean";
  }

  testing_support::TempDir dir_;
  std::string folder_;
  std::string oldFile_;
};

TEST_F(FileFaultsTest, AFailedStoreKeepsTheOldFileAndReportsFailure) {
  struct Case {
    const char* label;
    std::function<void()> fault;
  };
  const std::string folder = folder_;
  const Case kCases[] = {
      // Folder modes bind root too once it gives up the rights that override them.
      {"folder read-only",
       [folder] {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         testing_support::dropPermissionOverrides();
       }},
      // A file size limit fails writes as a full disk does, for root as for anyone.
      {"disk full",
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         limitFileSize(16);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const ChildOutcome outcome = storeInChild(folder_, c.fault);
    EXPECT_TRUE(outcome.exitedWith(kFlushFailed)) << outcome.describe();
    fs::permissions(folder_, fs::perms::owner_all);
    expectOldSettingsWhole();
    EXPECT_TRUE(hiddenNames(folder_).empty()) << "a failed store cleans up after itself";
  }
}

TEST_F(FileFaultsTest, AWritableFolderThatIsAFileFailsEveryStore) {
  const std::string blocker = dir_.path() + "blocker";
  std::ofstream(blocker) << "not a folder";
  const ChildOutcome outcome = storeInChild(blocker + "/", [] {});
  EXPECT_TRUE(outcome.exitedWith(kFlushFailed)) << outcome.describe();
  EXPECT_EQ(engine::readWholeFile(blocker), "not a folder");
}

TEST_F(FileFaultsTest, AWriterKilledHalfwayLeavesTheOldFileForEveryReader) {
  struct Case {
    const char* label;
    std::function<void()> fault;
    int signal;
  };
  const Case kCases[] = {
      // Past the limit the kernel stops the process by SIGXFSZ in the middle of the write.
      {"killed while writing",
       [] {
         std::signal(SIGXFSZ, SIG_DFL);
         limitFileSize(16);
       },
       SIGXFSZ},
      // The new file is whole and synced, only the rename is missing.
      {"killed between write and rename",
       [] { Files::setBeforeRenameHookForTesting([](const std::string&) { ::raise(SIGKILL); }); },
       SIGKILL},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const ChildOutcome outcome = storeInChild(folder_, c.fault);
    EXPECT_FALSE(outcome.exited) << outcome.describe();
    EXPECT_EQ(outcome.signal, c.signal) << outcome.describe();
    expectOldSettingsWhole();
    EXPECT_EQ(hiddenNames(folder_).size(), 1u) << "the dead writer's temporary stays hidden";

    // The next run stores over it as usual.
    Settings::instance().setBool("adsisshow", false);
    ASSERT_TRUE(Settings::instance().flush());
    Settings::instance().reloadForTesting();
    EXPECT_FALSE(Settings::instance().getBool("adsisshow", true));
    for (const std::string& name : hiddenNames(folder_)) fs::remove(folder_ + name);
    std::ofstream(folder_ + Settings::kFileName, std::ios::binary) << oldFile_;
  }
}

// ---- The file worker: pictures and icons written off the frame ----

#if defined(__SANITIZE_THREAD__)
constexpr bool kUnderThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kUnderThreadSanitizer = true;
#else
constexpr bool kUnderThreadSanitizer = false;
#endif
#else
constexpr bool kUnderThreadSanitizer = false;
#endif

constexpr int kWritten = 2;
constexpr int kNotWritten = 3;
constexpr int kNoOutcome = 4;

class FileWorkerFaultsTest : public FileFaultsTest {
 protected:
  void SetUp() override {
    FileFaultsTest::SetUp();
    std::ofstream(folder_ + kIcon, std::ios::binary) << kOldIcon;
    // As in a game that has written before: each child is forked with a worker thread it does
    // not get, and must make its own. (ThreadSanitizer lets no child of a process with threads
    // start one, and qemu-user 7, which runs the cross build's suites, asserts in its own
    // bookkeeping of CPUs when one does: there the children fork from a parent without a worker.)
    if (!kUnderThreadSanitizer && !std::getenv("OPPOSITES_EMULATOR")) {
      engine::FileWorker::instance().run([] {}, {});
      engine::FileWorker::instance().waitUntilIdle();
      engine::FileWorker::instance().dispatchFinished();
    }
  }
  void TearDown() override {
    Files::setBeforeRenameHookForTesting({});
    FileFaultsTest::TearDown();
  }

  // In a child: `fault` prepares the process, then a new icon goes to the worker and the child
  // waits for its outcome as the next frames would.
  ChildOutcome writeInChild(const std::function<void()>& fault) {
    return testing_support::runInChild([&] {
      fault();
      int result = kNoOutcome;
      engine::FileWorker::instance().writeAtomic(
          folder_ + kIcon, std::string(4096, 'n'), {}, [&](engine::FileWorker::Outcome outcome) {
            result = outcome == engine::FileWorker::Outcome::Written ? kWritten : kNotWritten;
          });
      engine::FileWorker::instance().waitUntilIdle();
      engine::FileWorker::instance().dispatchFinished();
      return result;
    });
  }
  void expectOldIconWhole() {
    EXPECT_EQ(engine::readWholeFile(folder_ + kIcon), kOldIcon);
    std::vector<std::string> names = visibleNames(folder_);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{kIcon, Settings::kFileName}));
  }

  static constexpr const char* kIcon = "0123456789abcdef0123456789abcdef.png";
  static constexpr const char* kOldIcon = "the icon an earlier run saved";
};

TEST_F(FileWorkerFaultsTest, AFailedWriteKeepsTheOldFileAndReportsFailure) {
  const std::string folder = folder_;
  const std::pair<const char*, std::function<void()>> kCases[] = {
      {"folder read-only",
       [folder] {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         testing_support::dropPermissionOverrides();
       }},
      {"disk full",
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         limitFileSize(16);
       }},
  };
  for (const auto& [label, fault] : kCases) {
    SCOPED_TRACE(label);
    const ChildOutcome outcome = writeInChild(fault);
    EXPECT_TRUE(outcome.exitedWith(kNotWritten)) << outcome.describe();
    fs::permissions(folder_, fs::perms::owner_all);
    expectOldIconWhole();
    EXPECT_TRUE(hiddenNames(folder_).empty()) << "a failed write cleans up after itself";
  }
}

TEST_F(FileWorkerFaultsTest, AWriterKilledHalfwayLeavesTheOldFileForEveryReader) {
  struct Case {
    const char* label;
    std::function<void()> fault;
    int signal;
  };
  const Case kCases[] = {
      {"killed while writing",
       [] {
         std::signal(SIGXFSZ, SIG_DFL);
         limitFileSize(16);
       },
       SIGXFSZ},
      // The hook runs on the worker: the whole process goes, between its sync and its rename.
      {"killed between write and rename",
       [] { Files::setBeforeRenameHookForTesting([](const std::string&) { ::raise(SIGKILL); }); },
       SIGKILL},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const ChildOutcome outcome = writeInChild(c.fault);
    EXPECT_FALSE(outcome.exited) << outcome.describe();
    EXPECT_EQ(outcome.signal, c.signal) << outcome.describe();
    expectOldIconWhole();
    EXPECT_EQ(hiddenNames(folder_).size(), 1u) << "the dead writer's temporary stays hidden";

    // The next run writes over it as usual.
    const ChildOutcome next = writeInChild([] {});
    EXPECT_TRUE(next.exitedWith(kWritten)) << next.describe();
    EXPECT_EQ(engine::readWholeFile(folder_ + kIcon), std::string(4096, 'n'));
    for (const std::string& name : hiddenNames(folder_)) fs::remove(folder_ + name);
    std::ofstream(folder_ + kIcon, std::ios::binary) << kOldIcon;
  }
}

}  // namespace
