// Writes off the frame: the file worker writes atomically on its own thread, in the order the
// writes were queued, and hands each outcome back only when the main thread dispatches.
#include "engine/data/FileWorker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::FileWorker;
using Outcome = FileWorker::Outcome;

class FileWorkerTest : public ::testing::Test {
 protected:
  // The worker is one shared instance, so a hook or callback left over would reach the next test
  // and refer to locals that no longer exist. The members are destroyed after this body, so
  // discarding, which lets queued writes finish, comes before the temporary folder goes.
  ~FileWorkerTest() override {
    Files::setBeforeRenameHookForTesting({});
    worker.discardForTesting();
  }
  // Waits for the worker and dispatches, as the next frame would.
  void land() {
    // Waiting first means a single dispatch covers everything queued so far; dispatching alone
    // could run while a write is still under way.
    worker.waitUntilIdle();
    worker.dispatchFinished();
  }

  FileWorker& worker = FileWorker::instance();
  testing_support::TempDir dir;
};

TEST_F(FileWorkerTest, WritesLandOffTheMainThreadInQueueOrderAndReportOnlyWhenDispatched) {
  constexpr int kFiles = 40;
  const std::thread::id mainThread = std::this_thread::get_id();
  // At each rename: which of the files are already there.
  std::vector<std::vector<bool>> seenAtRename;
  // The hook fills both vectors on the worker thread without a lock, so the test reads them only
  // after waitUntilIdle has returned.
  std::vector<std::thread::id> writers;
  // The hook runs just before a rename, so the file being written is not there yet: at the rename
  // of file 3, files 0, 1 and 2 exist and file 3 does not.
  Files::setBeforeRenameHookForTesting([&](const std::string&) {
    std::vector<bool> present;
    for (int i = 0; i < kFiles; ++i) present.push_back(fs::exists(dir.path() + std::to_string(i)));
    seenAtRename.push_back(present);
    writers.push_back(std::this_thread::get_id());
  });
  std::vector<std::string> reported;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = std::to_string(i);
    // Length and letter depend on the index, so mixed-up contents would show: file 0 holds 1000
    // times 'a', file 26 holds 1026 times 'a'. The empty check lets the write through, and the
    // name is captured by value because the callback outlives this loop turn.
    worker.writeAtomic(dir.path() + name, std::string(1000 + i, 'a' + i % 26), {},
                       [&, name](Outcome outcome) {
                         EXPECT_EQ(std::this_thread::get_id(), mainThread);
                         EXPECT_EQ(outcome, Outcome::Written);
                         reported.push_back(name);
                       });
  }
  worker.waitUntilIdle();
  EXPECT_TRUE(reported.empty()) << "outcomes wait for the main thread's dispatch";
  // A finished write still counts as pending until its callback has been dispatched.
  EXPECT_EQ(worker.pending(), static_cast<size_t>(kFiles));
  worker.dispatchFinished();
  EXPECT_EQ(worker.pending(), 0u);

  // The sizes are asserted because the loop below indexes these vectors.
  ASSERT_EQ(reported.size(), static_cast<size_t>(kFiles));
  ASSERT_EQ(seenAtRename.size(), static_cast<size_t>(kFiles));
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(reported[i], std::to_string(i));
    EXPECT_NE(writers[i], mainThread);
    for (int j = 0; j < kFiles; ++j) {
      EXPECT_EQ(seenAtRename[i][j], j < i) << "file " << j << " at the rename of " << i;
    }
    EXPECT_EQ(engine::readWholeFile(dir.path() + std::to_string(i)),
              std::string(1000 + i, 'a' + i % 26));
  }
}

TEST_F(FileWorkerTest, TheCheckDecidesOnTheWorkerWhetherAnythingIsWritten) {
  const std::string path = dir.path() + "icon.png";
  std::ofstream(path, std::ios::binary) << "the old picture";
  std::vector<Outcome> outcomes;
  auto record = [&](Outcome outcome) { outcomes.push_back(outcome); };
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  auto isPicture = [](const std::string& bytes) { return bytes.rfind("PICTURE", 0) == 0; };
  worker.writeAtomic(path, "<html>captive portal</html>", isPicture, record);
  land();
  EXPECT_EQ(engine::readWholeFile(path), "the old picture");
  worker.writeAtomic(path, "PICTURE new", isPicture, record);
  land();
  EXPECT_EQ(engine::readWholeFile(path), "PICTURE new");
  EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Refused, Outcome::Written}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST_F(FileWorkerTest, AFailedWriteIsReportedAndTheNextOneStillLands) {
  testing_support::LogCapture log;
  std::vector<Outcome> outcomes;
  auto record = [&](Outcome outcome) { outcomes.push_back(outcome); };
  worker.writeAtomic(dir.path() + "no/such/folder/file", "bytes", {}, record);
  // Both writes are queued before anything is dispatched, so the failure comes first in the same
  // queue and must not stop the second.
  worker.writeAtomic(dir.path() + "file", "bytes", {}, record);
  land();
  EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Failed, Outcome::Written}));
  EXPECT_TRUE(log.contains("files: cannot write " + dir.path() + "no/such/folder/file"));
  EXPECT_EQ(engine::readWholeFile(dir.path() + "file"), "bytes");
}

TEST_F(FileWorkerTest, WorkQueuedByACallBackWaitsForTheNextDispatch) {
  std::vector<std::string> order;
  worker.run([] {},
             [&] {
               order.push_back("first done");
               // This queues new work in the middle of a dispatch. Its callback must stay out of
               // that same dispatch, which is why the first land() ends with one entry.
               worker.run([&] {}, [&] { order.push_back("second done"); });
             });
  land();
  EXPECT_EQ(order, std::vector<std::string>{"first done"});
  land();
  EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
}

TEST_F(FileWorkerTest, DiscardingDropsCallBacksUnrunButTheFilesStillLand) {
  bool ran = false;
  worker.writeAtomic(dir.path() + "file", "bytes", {}, [&](Outcome) { ran = true; });
  // Nothing waits for the worker beforehand, so discarding must itself let the write finish: the
  // file is read straight afterwards.
  worker.discardForTesting();
  worker.dispatchFinished();
  EXPECT_FALSE(ran);
  EXPECT_EQ(engine::readWholeFile(dir.path() + "file"), "bytes");
}

}  // namespace
