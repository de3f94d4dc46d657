// A display for the window rows: the session's, or a virtual one (Xvfb) this process starts and
// stops (only the one it started).
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace bench {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // The display to use: ours, the session's, or "" when there is none.
  std::string name() const;
  bool ours() const { return !display_.empty(); }
  // What a program run in a window there needs (audio silenced).
  std::map<std::string, std::string> environment() const;

 private:
  void stop();
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace bench
