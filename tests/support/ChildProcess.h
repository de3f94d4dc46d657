// Runs a piece of a test in a child process, for faults a test must not suffer itself: a file
// size limit, lost rights, being killed halfway through a write. The child reports by its exit
// code; gtest assertions made inside it are not seen by the parent.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

struct ChildOutcome {
  bool exited = false;  // ended by exit(): `code` holds its status
  int code = -1;
  int signal = 0;  // the signal that ended it, when it did not exit

  bool exitedWith(int expected) const { return exited && code == expected; }
  std::string describe() const;
};

// Forks; the child runs `body` and exits with what it answers (any exception: 255). The parent
// waits for it. Only for tests that run no threads of their own at that moment.
ChildOutcome runInChild(const std::function<int()>& body);

// In the calling process, gives up the capabilities that let root write and search where
// permission bits say no (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), so that a folder's
// mode binds root as it binds any user. Meant for a child of runInChild; answers success.
bool dropPermissionOverrides();

}  // namespace testing_support
