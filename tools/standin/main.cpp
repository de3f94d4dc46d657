// Runs the stand-in service until interrupted.
// Usage: standin_service [port]   then: OPPOSITES_SERVICE_ROOT=<printed root> make run
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tools/standin/StandInService.h"

int main(int argc, char** argv) {
  const int port = argc > 1 ? std::atoi(argv[1]) : 0;
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the server's threads start
  try {
    standin::StandInService service(OPPOSITES_STANDIN_FIXTURES, port);
    std::printf("stand-in service at %s (Ctrl-C stops it)\n", service.root().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "standin_service: %s\n", error.what());
    return 1;
  }
  return 0;
}
