/*
 * Runs a script against each TCP connection on the loopback address. One thread accepts, and each
 * connection gets a thread that runs the script and then closes it. All of them watch one stop
 * flag, set by the destructor, and none blocks for long without looking at it: waits for input and
 * pauses are cut into short slices. That is what lets the destructor join every thread even while
 * a script hangs.
 */
#include "tests/faults/MisbehavingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace fault_testing {
namespace {

// The longest a waiting thread goes before it looks at the stop flag again, and so roughly what
// each adds to shutdown.
constexpr int kPollMilliseconds = 20;

}  // namespace

// Returns whatever has arrived when the request is complete, the peer closes or the server stops,
// so the result can be partial or empty.
std::string Connection::readRequestHead() {
  std::string received;
  char buffer[1024];
  // The head, then as much body as it announces: a body left unread would make the close a reset.
  size_t wanted = std::string::npos;
  while (!stopping_ && received.size() < wanted) {
    const size_t end = received.find("\r\n\r\n");
    if (end != std::string::npos && wanted == std::string::npos) {
      const size_t length = received.find("Content-Length: ");
      // Until the blank line shows up, wanted is the largest size_t and the loop keeps reading.
      // Then it becomes a real total: a head of 96 bytes, the 4 of the blank line and a
      // Content-Length of 10 give 110. The 16 skips the header's name, colon and space, and a
      // match beyond the head is ignored as body text.
      wanted = end + 4 +
               (length != std::string::npos && length < end
                    ? std::strtoul(received.c_str() + length + 16, nullptr, 10)
                    : 0);
      // Goes back to the loop condition before polling, since the body may have come along with
      // the head and nothing more would arrive.
      continue;
    }
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, kPollMilliseconds) <= 0) continue;
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  return received;
}

bool Connection::send(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // May take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a vanished peer an error
    // to return, where SIGPIPE would by default end the whole test process.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void Connection::drip(const std::string& bytes, std::chrono::milliseconds gap) {
  for (char byte : bytes) {
    if (stopping_ || !send(std::string(1, byte))) return;
    // Sleeps in 20 ms slices to notice a stop: a 300 ms gap takes 15. A gap that is no multiple of
    // 20 is rounded up.
    for (auto slept = std::chrono::milliseconds(0); slept < gap && !stopping_;
         slept += std::chrono::milliseconds(kPollMilliseconds)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    }
  }
}

void Connection::hang() {
  while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
}

void Connection::close() {
  if (fd_ < 0) return;
  ::shutdown(fd_, SHUT_WR);
  ::close(fd_);
  // Marks the descriptor as gone. Its number can be reused at once by another connection's thread,
  // so closing it twice could cut off a stranger.
  fd_ = -1;
}

void Connection::reset() {
  if (fd_ < 0) return;
  // Lingering switched on with zero seconds: close then drops unsent data and sends a reset in
  // place of the orderly end.
  linger abort{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  ::close(fd_);
  fd_ = -1;
}

MisbehavingServer::MisbehavingServer(Script script) : script_(std::move(script)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 lets the kernel choose a free one, and getsockname, after bind, reads which. Once
  // listen succeeds, connections queue up even before the accepting thread runs, so url() is
  // usable as soon as the constructor returns.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::listen(listener_, 16) != 0) {
    if (listener_ >= 0) ::close(listener_);
    throw std::runtime_error("could not start the misbehaving server");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

MisbehavingServer::~MisbehavingServer() {
  // The order matters: after the flag and the first join no new handler can be added, and nobody
  // polls the listener when it is closed. Handlers never take the mutex, so joining them under it
  // cannot deadlock.
  stopping_ = true;
  acceptor_.join();
  ::close(listener_);
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::thread& handler : handlers_) handler.join();
}

void MisbehavingServer::acceptLoop() {
  while (!stopping_) {
    pollfd wait{listener_, POLLIN, 0};
    if (::poll(&wait, 1, kPollMilliseconds) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::lock_guard<std::mutex> lock(mutex_);
    // Connections run the same script_ object at the same time, so a script that changes captured
    // state has to guard it.
    handlers_.emplace_back([this, fd] {
      Connection connection(fd, stopping_);
      script_(connection);
      connection.close();
    });
  }
}

std::string MisbehavingServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string head(const std::string& statusLine, const std::vector<std::string>& headers) {
  std::string text = statusLine + "\r\n";
  for (const std::string& header : headers) text += header + "\r\n";
  return text + "\r\n";
}

}  // namespace fault_testing
