// Every monkey run that once failed, cut down to the events that made it fail, played again:
// each must pass now. Their files are in tests/fixtures/soak/, written by `make replay`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/soak/SoakRun.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> regressionRuns() {
  std::vector<std::string> paths;
  const fs::path folder = fs::path(OPPOSITES_SOURCE_DIR) / "tests/fixtures/soak";
  if (!fs::is_directory(folder)) return paths;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".run") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(SoakRegressions, EveryRunThatOnceFailedPassesNow) {
  const std::vector<std::string> runs = regressionRuns();
  ASSERT_FALSE(runs.empty()) << "no regression runs in tests/fixtures/soak";
  for (const std::string& path : runs) {
    SCOPED_TRACE(path);
    const std::optional<soak::RunFile> run = soak::readRunFile(path);
    ASSERT_TRUE(run.has_value());
    ASSERT_TRUE(run->failure.has_value()) << "a regression run records what it once did";
    // Fingerprints record the faulty game; the mended one is meant to go otherwise.
    const soak::RunResult result = soak::playRecorded(run->seed, run->events, false);
    EXPECT_FALSE(result.failure.has_value())
        << "fails again with " << result.failure->kind << " at event " << result.failedAt << ": "
        << result.failure->message << " (it once failed with " << run->failure->kind << ": "
        << run->failure->message << ")";
  }
}

}  // namespace
