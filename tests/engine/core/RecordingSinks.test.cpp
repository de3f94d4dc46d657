// The ring of recent play, the recording file and the crash handler: the ring only ever drops back
// to a place a replay can start from, and a crash (or F9) writes a whole, sealed recording.
#include "engine/core/RecordingSinks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/CrashHandler.h"
#include "engine/core/Crc32.h"
#include "engine/director/RecordingFormat.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::recording;
namespace fs = std::filesystem;

// Reads in binary so that the checksummed text arrives unchanged. A file that cannot be opened
// gives an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// What writeRecent() writes, as text.
std::string recent(const PlayRing& ring, long now, long keep, bool* wrote = nullptr) {
  // The writer takes a bare file descriptor, so a temporary file stands between it and the string.
  // It disappears when it is closed.
  std::FILE* file = std::tmpfile();
  RawWriter out(fileno(file));
  const bool ok = ring.writeRecent(out, now, keep);
  if (wrote) *wrote = ok;
  std::fflush(file);
  // The writer moved the position shared with this stream to the end, and without going back the
  // loop below would read nothing.
  std::rewind(file);
  std::string text;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// The newline is part of the stored size: nine characters of text fill ten bytes of the ring.
void line(PlayRing& ring, const std::string& text, long frame) {
  const std::string whole = text + "\n";
  ring.append(whole.data(), whole.size(), frame);
}

TEST(Crc32, KnownValue) {
  // This is the standard check value of CRC-32 for the digits 1 to 9. Feeding a result back in as
  // the start value continues the sum.
  EXPECT_EQ(engine::crc32Update(0, "123456789", 9), 0xCBF43926u);
  // In pieces, the same.
  EXPECT_EQ(engine::crc32Update(engine::crc32Update(0, "1234", 4), "56789", 5), 0xCBF43926u);
}

TEST(PlayRing, DropsOldLinesOnlyBackToAStartPoint) {
  PlayRing ring(60);  // room for six lines of ten bytes
  ring.markStart(0);
  line(ring, "launch 00", 0);
  line(ring, "line 0001", 1);
  line(ring, "line 0002", 2);
  // Marks the place where the next appended line will begin, so it has to come before that line.
  ring.markStart(3);
  line(ring, "check 003", 3);
  line(ring, "line 0004", 4);
  EXPECT_EQ(recent(ring, 4, 100), "launch 00\nline 0001\nline 0002\ncheck 003\nline 0004\n");

  line(ring, "line 0005", 5);
  line(ring, "line 0006", 6);  // no room: back to the restart point, not to the next line
  // Six lines fill the 60 bytes. Dropping just the launch line would make room but leave lines
  // that no replay could start from, so all 30 bytes before frame 3 go.
  EXPECT_EQ(ring.oldestStart(), 3);
  EXPECT_EQ(recent(ring, 6, 100), "check 003\nline 0004\nline 0005\nline 0006\n");
  // Three lines survived and one was added, 40 bytes in all. The -1 below says that a start point
  // is still held.
  EXPECT_EQ(ring.held(), 40u);
  EXPECT_EQ(ring.cutAtFrame(), -1);
}

TEST(PlayRing, WritesFromTheNewestStartThatIsOldEnough) {
  // Large enough to drop nothing, so the outcome depends only on the age of the start points.
  PlayRing ring(1000);
  for (long frame : {0L, 100L, 200L}) {
    ring.markStart(frame);
    line(ring, "start " + std::to_string(frame), frame);
  }
  EXPECT_EQ(recent(ring, 250, 100), "start 100\nstart 200\n");  // 100 is the last 150 back
  // No start is 1000 frames old, so the oldest one is used. With 0 frames to keep, the newest
  // start at or before frame 250 will do, which is 200.
  EXPECT_EQ(recent(ring, 250, 1000), "start 0\nstart 100\nstart 200\n");
  EXPECT_EQ(recent(ring, 250, 0), "start 200\n");
}

TEST(PlayRing, WithNoStartPointLeftItIsCut) {
  PlayRing ring(30);
  ring.markStart(0);
  line(ring, "launch 00", 0);
  line(ring, "line 0001", 1);
  line(ring, "line 0002", 2);
  line(ring, "line 0003", 3);
  // Begins as true so that the false below must come from the call.
  bool wrote = true;
  EXPECT_EQ(recent(ring, 3, 0, &wrote), "");
  EXPECT_FALSE(wrote);
  // The fourth line needs room and the only start point is the line that has to go. What is left
  // is useless without it, so the ring empties and notes the frame at which that happened.
  EXPECT_EQ(ring.cutAtFrame(), 3);

  // Once a restart point comes again, there is something to replay again.
  ring.markStart(4);
  line(ring, "check 004", 4);
  EXPECT_EQ(recent(ring, 4, 0, &wrote), "check 004\n");
  EXPECT_TRUE(wrote);

  // A line larger than the ring cannot be kept with anything it needs.
  const std::string huge(100, 'x');
  // 100 bytes do not fit in a ring of 30 even when it is empty, so the start at frame 4 is lost as
  // well and the cut is noted at frame 5.
  ring.append(huge.data(), huge.size(), 5);
  EXPECT_EQ(recent(ring, 5, 0, &wrote), "");
  EXPECT_FALSE(wrote);
  EXPECT_EQ(ring.cutAtFrame(), 5);
}

TEST(RecordingFile, EndsWithItsClosingLine) {
  testing_support::TempDir folder;
  const std::string path = folder.path() + "/a.run";
  const std::string header = headerText(Header{7, "dev", {}, {}});
  {
    RecordingFile file;
    ASSERT_TRUE(file.open(path.c_str()));
    file.append(header.data(), header.size());
    // The length is given by hand: the text has 16 bytes including its newline, and it must be
    // changed along with the text.
    file.append("launch 1280 768\n", 16);
    file.finish();
  }
  std::string error;
  const std::optional<Recording> read = parseRecording(readAll(path), error);
  ASSERT_TRUE(read.has_value()) << error;
  // The closing line seals the file but is not counted as an entry, so the launch is the single
  // one.
  ASSERT_EQ(read->entries.size(), 1u);
  EXPECT_EQ(read->header.seed, 7u);
}

// A crash in a child process armed as a game is, for each way a process dies.
struct Crash {
  const char* name;
  void (*die)();
  const char* said;           // the crash line's account
  const char* saidUnderAsan;  // where the sanitizer reports the fault itself
};

void segv() {
  raise(SIGSEGV);
}

void abortNow() {
  std::abort();
}

TEST(CrashHandler, ACrashWritesTheRingAndFinishesTheRecordingFile) {
  // The two accounts differ for the fault because a sanitizer build reports it before the signal
  // would be named. An abort reads the same in both builds.
  const Crash kCrashes[] = {
      {"fault", &segv, "signal 11 SIGSEGV", "sanitizer report"},
      {"abort", &abortNow, "signal 6 SIGABRT", "signal 6 SIGABRT"},
  };
  for (const Crash& crash : kCrashes) {
    SCOPED_TRACE(crash.name);
    testing_support::TempDir folder;
    const std::string recordPath = folder.path() + "/live.run";
    const std::string stderrPath = folder.path() + "/stderr.txt";
    // The crash has to happen in another process or it would end the test run. What the parent
    // learns comes from the outcome and from the files left in the folder.
    const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
      std::freopen(stderrPath.c_str(), "w", stderr);
      // These are static because arm() is given their addresses and the handler reads them while
      // the process is dying.
      static std::string header = headerText(Header{42, "dev", {}, {}});
      static PlayRing ring(4096);
      static RecordingFile file;
      static std::atomic<long> frames{0};
      static std::atomic<double> dt{0.25};
      file.open(recordPath.c_str());
      file.append(header.data(), header.size());
      ring.markStart(0);
      for (const char* text : {"launch 1280 768\n", "f 0.016667\n", "f\n", "back\n"}) {
        ring.append(text, std::strlen(text), frames.load());
        file.append(text, std::strlen(text));
        // The two lines starting with f are frames, so the counter stands at 2 when the crash
        // comes, and the closing entry must say the same.
        if (text[0] == 'f') frames.fetch_add(1);
      }
      // Armed before the handlers go in, so a signal cannot reach them while they have nothing to
      // write.
      engine::crash::arm(folder.path() + "/", {&header, &ring, &file, &frames, &dt, 100});
      engine::crash::installHandlers();
      crash.die();
      // Reached only if the crash did not end the process, which the check for exit code 0 then
      // reports.
      return 0;
    });
    EXPECT_FALSE(outcome.exitedWith(0)) << outcome.describe();

    std::vector<std::string> crashFiles;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("crash-", 0) == 0) crashFiles.push_back(entry.path().string());
    }
    // The name is not known beforehand, so the prefix finds it. More than one file would mean that
    // a single crash was handled twice.
    ASSERT_EQ(crashFiles.size(), 1u);
    const std::string said = readAll(stderrPath);
    EXPECT_NE(said.find("crash: "), std::string::npos) << said;
    EXPECT_NE(said.find(fs::path(crashFiles[0]).filename().string() + " (make replay FILE="),
              std::string::npos)
        << said;

    for (const std::string& path : {crashFiles[0], recordPath}) {
      SCOPED_TRACE(path);
      std::string error;
      const std::optional<Recording> read = parseRecording(readAll(path), error);
      ASSERT_TRUE(read.has_value()) << error;
      // Four lines were appended and the crash adds the fifth, both in the ring's file and in the
      // live recording.
      ASSERT_EQ(read->entries.size(), 5u);
      const Entry& last = read->entries.back();
      EXPECT_EQ(last.kind, EntryKind::Crashed);
      EXPECT_EQ(last.frame, 2);
      // 0.25 has an exact binary form, so it survives being written as text and read back without
      // a tolerance.
      EXPECT_EQ(last.dt, 0.25);
#if defined(__SANITIZE_ADDRESS__)
      EXPECT_EQ(last.text, crash.saidUnderAsan);
#else
      EXPECT_EQ(last.text, crash.said);
#endif
    }
  }
}

TEST(CrashHandler, WriteNowSavesWithoutDyingAndNeverOverAnEarlierFile) {
  testing_support::TempDir folder;
  const std::string header = headerText(Header{1, "dev", {}, {}});
  PlayRing ring(1024);
  std::atomic<long> frames{9};
  std::atomic<double> dt{0};
  ring.markStart(0);
  ring.append("launch 1 1\n", 11, 0);
  EXPECT_EQ(engine::crash::writeNow("F9"), "");  // nothing armed yet
  // The null stands where the live recording file would be: saving must work from the ring alone.
  engine::crash::arm(folder.path() + "/", {&header, &ring, nullptr, &frames, &dt, 0});
  const std::string first = engine::crash::writeNow("F9");
  // Saved right after the first, in the same process, so a name built from those alone would
  // overwrite the earlier file.
  const std::string second = engine::crash::writeNow("F9");
  // Must come before the locals go out of scope, since the handler's side holds their addresses.
  engine::crash::disarm();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  std::string error;
  // Reads the second file, which also shows that the first save left the ring's content in place.
  const std::optional<Recording> read = parseRecording(readAll(second), error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(read->entries.back().kind, EntryKind::Saved);
  EXPECT_EQ(read->entries.back().frame, 9);
  EXPECT_EQ(read->entries.back().text, "F9");
}

}  // namespace
