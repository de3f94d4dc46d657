// Runs the stand-in service until interrupted.
// Usage: standin_service [port]   then: OPPOSITES_SERVICE_ROOT=<printed root> make run
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "tools/standin/StandInService.h"

namespace {

void printUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: standin_service [port]\n"
               "  Serves the recommendation list, its picture, the goods catalogue and its icons\n"
               "  from tools/standin/fixtures on 127.0.0.1 until Ctrl-C. Without a port it picks\n"
               "  a free one. It prints its root; OPPOSITES_SERVICE_ROOT=<root> make run points\n"
               "  the game at it.\n"
               "  --help  print this and exit\n");
}

// The port named on the command line: digits only, 1 to 65535.
std::optional<int> parsePort(const char* text) {
  // Five digits at most keep the sum within 99999, so the int cannot overflow.
  if (text[0] == '\0' || std::strlen(text) > 5) return std::nullopt;
  int port = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    // "8080" builds up as 8, 80, 808, 8080.
    port = port * 10 + (*c - '0');
  }
  // Refuses what the length test lets through, such as 70000, and also 0, so a free port is had
  // only by giving no argument.
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  if (argc > 1) {
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
      printUsage(stdout);
      return 0;
    }
    const std::optional<int> named = parsePort(argv[1]);
    if (argc > 2 || !named) {
      // Names the first surplus argument if there is one, otherwise the text that failed to parse.
      std::fprintf(stderr, "standin_service: not a port: %s\n", argv[argc > 2 ? 2 : 1]);
      printUsage(stderr);
      return 2;
    }
    port = *named;
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Threads inherit this mask. With the signals left unblocked, their default action would end the
  // process before the service's destructor ran, and sigwait needs them blocked.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the server's threads start
  try {
    standin::StandInService service(OPPOSITES_STANDIN_FIXTURES, port);
    std::printf("stand-in service at %s (Ctrl-C stops it)\n", service.root().c_str());
    std::fflush(stdout);
    int signal = 0;
    // Sleeps until SIGINT or SIGTERM; leaving the block then destroys the service, which stops the
    // server and joins its thread.
    sigwait(&stop, &signal);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "standin_service: %s\n", error.what());
    // 1 means the service failed to start, 2 above a wrong command line.
    return 1;
  }
  return 0;
}
