// Runs another program (the launch probes, callgrind, the window probes) and reads what it
// prints; its start time is taken just before the fork, on the same clock the probes stamp with.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

struct RunResult {
  bool started = false;
  int exitCode = -1;
  double startSeconds = 0;  // nowSeconds() just before the fork
  double wallSeconds = 0;
  std::vector<std::string> lines;  // standard output
};

// `environment` adds to (or overrides) this process's variables. Standard error is dropped unless
// `keepErrors`, when it joins standard output.
RunResult runProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& environment = {},
                     bool keepErrors = false);

// The number after "<key> " on the first line that starts so, or NaN.
double valueAfter(const std::vector<std::string>& lines, const std::string& key);

}  // namespace bench
