/*
 * Uses the session's display if DISPLAY is set; otherwise tries numbers 97 to 109 until an Xvfb it
 * starts answers. A number whose socket file exists is passed over. Child programs receive the
 * choice through environment(), and the server runs until this object is destroyed.
 */
#include "bench/VirtualDisplay.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

VirtualDisplay::VirtualDisplay() {
  if (std::getenv("DISPLAY")) return;
  for (int n = 97; n < 110 && display_.empty(); ++n) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    struct stat st;
    if (stat(socket.c_str(), &st) == 0) continue;
    pid_ = fork();
    if (pid_ == 0) {
      if (!freopen("/dev/null", "w", stderr)) _exit(127);
      execlp("Xvfb", "Xvfb", (":" + std::to_string(n)).c_str(), "-screen", "0", "1280x768x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The socket appearing shows the server is up. The wait lasts about five seconds at most, then
    // this server is stopped and the next number tried.
    for (int i = 0; i < 100 && stat(socket.c_str(), &st) != 0; ++i) usleep(50000);
    if (stat(socket.c_str(), &st) == 0) {
      display_ = ":" + std::to_string(n);
    } else {
      stop();
    }
  }
}

VirtualDisplay::~VirtualDisplay() {
  stop();
}

std::string VirtualDisplay::name() const {
  if (!display_.empty()) return display_;
  const char* d = std::getenv("DISPLAY");
  return d ? d : "";
}

std::map<std::string, std::string> VirtualDisplay::environment() const {
  return {{"DISPLAY", name()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}};
}

void VirtualDisplay::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Clearing the id makes a second stop() harmless.
  pid_ = -1;
}

}  // namespace bench
