// A TCP server on 127.0.0.1 (a port of its own) that answers every connection with a script:
// raw bytes, pauses, a drip, a close or a reset at any point, or nothing at all. What a real
// HTTP server library will not do on purpose.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fault_testing {

class Connection {
 public:
  explicit Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

  // Reads a request: its head and the body its Content-Length announces; answers the bytes.
  std::string readRequestHead();
  // Writes all of `bytes`; false once the peer is gone.
  bool send(const std::string& bytes);
  // Writes one byte at a time with `gap` between them, until done, the peer goes or the server
  // stops.
  void drip(const std::string& bytes, std::chrono::milliseconds gap);
  // Waits until the server stops, saying nothing.
  void hang();
  // Ends the connection in order (FIN): what happens when a script returns.
  void close();
  // Ends the connection with a reset (RST) instead.
  void reset();

 private:
  int fd_;
  const std::atomic<bool>& stopping_;
};

class MisbehavingServer {
 public:
  using Script = std::function<void(Connection&)>;

  // Every connection runs `script` on a thread of its own; the connection closes when it ends.
  explicit MisbehavingServer(Script script);
  ~MisbehavingServer();  // stops: hanging and dripping scripts end, every thread is joined
  MisbehavingServer(const MisbehavingServer&) = delete;
  MisbehavingServer& operator=(const MisbehavingServer&) = delete;

  std::string url(const std::string& path = "/") const;
  int connections() const { return connections_.load(); }

 private:
  void acceptLoop();

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::vector<std::thread> handlers_;
  std::thread acceptor_;
};

// An HTTP answer's head: status line, headers and the blank line.
std::string head(const std::string& statusLine, const std::vector<std::string>& headers);

}  // namespace fault_testing
