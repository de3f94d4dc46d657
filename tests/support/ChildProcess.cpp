/*
 * Forks a child to run one callable and turns its wait status into an exit code or a signal; it
 * can also drop three file-permission capabilities from the calling process.
 */
#include "tests/support/ChildProcess.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace testing_support {

std::string ChildOutcome::describe() const {
  if (exited) return "exited with " + std::to_string(code);
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

ChildOutcome runInChild(const std::function<int()>& body) {
  std::fflush(nullptr);  // buffered output would otherwise be written twice
  const pid_t child = ::fork();
  if (child == 0) {
    // Stays 255 when the body throws. The parent sees only the low 8 bits, so an answer of 256
    // arrives as 0.
    int code = 255;
    try {
      code = body();
    } catch (...) {
    }
    // _exit runs no atexit handlers or static destructors copied from the parent, and does not
    // flush stdio either, so that is done by hand.
    std::fflush(nullptr);
    ::_exit(code);
  }
  ChildOutcome outcome;
  // A failed fork keeps the defaults, so exitedWith(0) is false.
  if (child < 0) return outcome;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

bool dropPermissionOverrides() {
  __user_cap_header_struct header{};
  header.version = _LINUX_CAPABILITY_VERSION_3;
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const unsigned bit = 1u << capability;  // all below 32: the first word
    // Cleared from the permitted set too, so the process cannot simply raise it again.
    data[0].effective &= ~bit;
    data[0].permitted &= ~bit;
    data[0].inheritable &= ~bit;
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace testing_support
