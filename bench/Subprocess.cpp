/*
 * Starts a child process with its standard output on a pipe, collects the text until the pipe
 * closes, then reaps the child and splits the text into lines. The argument and environment arrays
 * are built before the fork, so the child only rewires its descriptors and executes. Callers read
 * figures out of the lines with valueAfter, which turns a missing line into NaN.
 */
#include "bench/Subprocess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bench/Timing.h"

extern char** environ;

namespace bench {

RunResult runProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& environment, bool keepErrors) {
  RunResult result;
  if (argv.empty()) return result;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    if (!environment.count(name)) env.push_back(entry);
  }
  for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Pointers are taken only once env is complete; a later push_back could move the strings and
  // leave them dangling.
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return result;
  result.startSeconds = nowSeconds();
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  if (child == 0) {
    dup2(out[1], 1);
    if (keepErrors) {
      dup2(out[1], 2);
    } else {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
    }
    close(out[0]);
    close(out[1]);
    execvpe(args[0], args.data(), envp.data());
    // Reached only when the exec fails. The parent then sees exit code 127, with started still
    // true.
    _exit(127);
  }
  // The read loop ends only when every write end is closed, this copy included.
  close(out[1]);
  result.started = true;
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof(buffer))) > 0)
    text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  // Waiting comes after reading: a child that filled the pipe would block and never exit.
  waitpid(child, &status, 0);
  result.wallSeconds = nowSeconds() - result.startSeconds;
  // A child ended by a signal reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    result.lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return result;
}

double valueAfter(const std::vector<std::string>& lines, const std::string& key) {
  // The space keeps "frame" from matching a "frames 4" line.
  const std::string prefix = key + " ";
  for (const std::string& line : lines) {
    if (line.compare(0, prefix.size(), prefix) == 0)
      return std::strtod(line.c_str() + prefix.size(), nullptr);
  }
  return NAN;
}

}  // namespace bench
