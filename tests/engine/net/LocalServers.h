// Real peers on 127.0.0.1 for the HTTP client's tests: an HTTP server with fixed routes, and bare
// sockets that refuse connections or accept them and never answer.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace net_testing {

// Routes:
//   GET  /bytes              200, kBytesBody
//   GET  /status/<code>      <code>, body "status <code>"
//   GET  /sized/<n>          200, n bytes with a Content-Length
//   GET  /chunked/<n>        200, n bytes chunked (no Content-Length)
//   GET  /redirect?to=<url>  302 to <url>
//   GET  /loop               302 to /loop
//   POST /echo               200, "<method>|<Content-Type>|<X-Probe>|<body>"
class HttpServer {
 public:
  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  std::string url(const std::string& path) const;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// The bytes of /bytes: a zero byte and high bytes, so text handling would show.
extern const std::string kBytesBody;

// A TCP socket on 127.0.0.1 that is bound and either listens (the kernel completes connections,
// nobody ever reads or answers) or does not (connections are refused).
class BareSocket {
 public:
  enum class Mode { Silent, Refusing };
  explicit BareSocket(Mode mode);
  ~BareSocket();
  BareSocket(const BareSocket&) = delete;
  BareSocket& operator=(const BareSocket&) = delete;

  std::string url() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace net_testing
