/*
 * Runs the HTTP routes on a thread of their own and leaves the bare sockets to the kernel. The
 * constructor of the HTTP server registers its handlers, binds a free port and only then starts
 * the accept loop, so url() is usable as soon as construction ends. Both kinds of peer throw if
 * their socket cannot be set up, which keeps a test from running against a port that was never
 * bound.
 */
#include "tests/engine/net/LocalServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace net_testing {

// The length is given because construction from a plain literal would stop at the zero byte after
// "hello".
const std::string kBytesBody("hello\0world\xff\x80\n", 15);

namespace {

// Reads the first capture group of the route, which matches digits only, so there is no sign or
// stray text to handle.
size_t sizeParameter(const httplib::Request& request) {
  return static_cast<size_t>(std::strtoul(request.matches[1].str().c_str(), nullptr, 10));
}

}  // namespace

HttpServer::HttpServer() {
  server_.Get("/bytes", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(kBytesBody, "application/octet-stream");
  });
  server_.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    response.status = std::atoi(request.matches[1].str().c_str());
    response.set_content("status " + request.matches[1].str(), "text/plain");
  });
  server_.Get(R"(/sized/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(std::string(sizeParameter(request), 'x'), "application/octet-stream");
  });
  server_.Get(R"(/chunked/(\d+))",
              [](const httplib::Request& request, httplib::Response& response) {
                // Copied into the provider by value, because the provider is called after this
                // handler has returned and the request may be gone.
                size_t size = sizeParameter(request);
                response.set_chunked_content_provider(
                    "application/octet-stream", [size](size_t offset, httplib::DataSink& sink) {
                      if (offset >= size) {
                        sink.done();
                        return true;
                      }
                      // The check above guarantees offset < size, so the subtraction cannot wrap.
                      // For 1025 bytes the pieces are 256 four times, then 1, and the call at
                      // offset 1025 ends the body.
                      std::string piece(std::min<size_t>(256, size - offset), 'y');
                      return sink.write(piece.data(), piece.size());
                    });
              });
  server_.Get("/redirect", [](const httplib::Request& request, httplib::Response& response) {
    // The target is passed on unchecked, which lets tests redirect to file: and ftp: URLs.
    response.set_redirect(request.get_param_value("to"));
  });
  server_.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/loop");
  });
  server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.method + "|" + request.get_header_value("Content-Type") + "|" +
                             request.get_header_value("X-Probe") + "|" + request.body,
                         "text/plain");
  });

  // One request per connection: an idle keep-alive connection would hold one of the server's few
  // threads for seconds while the many-senders test waits for a free one.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("could not bind the test server");
  // The socket already listens, so requests queue in its backlog until the loop below accepts.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

HttpServer::~HttpServer() {
  // stop() is a no-op until the accept loop runs, and the thread would then never end.
  while (!server_.is_running()) std::this_thread::yield();
  server_.stop();
  // Needed after stop(): destroying a thread that is still joinable ends the process.
  thread_.join();
}

std::string HttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

BareSocket::BareSocket(Mode mode) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The port is left at 0, so the kernel picks a free one and getsockname() reads it back into
  // address. Only the silent mode listens; the other stops at bind.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      (mode == Mode::Silent && ::listen(fd_, 16) != 0)) {
    // A constructor that throws gets no destructor call, so the descriptor has to be closed here.
    if (fd_ >= 0) ::close(fd_);
    throw std::runtime_error("could not set up a bare socket");
  }
  port_ = ntohs(address.sin_port);
}

BareSocket::~BareSocket() {
  if (fd_ >= 0) ::close(fd_);
}

std::string BareSocket::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace net_testing
