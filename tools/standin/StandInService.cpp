/*
 * Answers HTTP requests from fixture files through an httplib server that runs on its own thread.
 * The constructor registers the routes, binds the port and only then starts the listening thread,
 * so root() is usable as soon as construction succeeds. Handlers read their fixture from disk on
 * each request, so an edited fixture shows without a restart. They share only the fixture folder
 * and the port, both set before the thread starts and unchanged afterwards, which is why there is
 * no lock.
 */
#include "tools/standin/StandInService.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace standin {
namespace {

// Binary mode keeps picture bytes unaltered. When the file cannot be opened, `content` is left as
// it was.
bool readFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  content = bytes.str();
  return true;
}

std::string contentTypeOf(const std::string& name) {
  const auto endsWith = [&name](const char* suffix) {
    const std::string s(suffix);
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // the suffix.
    return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
  };
  if (endsWith(".png")) return "image/png";
  if (endsWith(".jpg")) return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

StandInService::StandInService(const std::string& fixturesDir, int port) : fixtures_(fixturesDir) {
  server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::printf("stand-in: %s %s -> %d\n", request.method.c_str(), request.target.c_str(),
                response.status);
    std::fflush(stdout);
  });
  // The browser build runs on a page of another origin (and cross-origin isolated): every answer
  // lets any page read it, and a preflight for the posted list is answered. The fixtures are
  // public and the service takes no credentials, so nothing is opened that was closed.
  server_.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  server_.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Access-Control-Allow-Methods", "GET, POST");
    response.set_header("Access-Control-Allow-Headers", "Content-Type");
    response.status = 204;
  });
  server_.Post("/api/app/resourcelist_ng.json",
               [this](const httplib::Request&, httplib::Response& response) {
                 serveJson("feed/resourcelist.json", response);
               });
  // File names are one path segment of plain characters: nothing can climb out of the folders.
  server_.Get(R"(/pictures/([A-Za-z0-9_-]+\.(?:jpg|png)))",
              [this](const httplib::Request& request, httplib::Response& response) {
                // matches[1] is the captured file name alone: /pictures/a.jpg asks for feed/a.jpg.
                serveFile("feed", request.matches[1].str(), response);
              });
  server_.Get("/goods/goodsinfo", [this](const httplib::Request&, httplib::Response& response) {
    serveJson("moreapp/goodsinfo.json", response);
  });
  server_.Get(R"(/icons/([A-Za-z0-9_-]+\.(?:jpg|png)))",
              [this](const httplib::Request& request, httplib::Response& response) {
                serveFile("moreapp/icons", request.matches[1].str(), response);
              });

  // bind_to_any_port answers the port it got, while bind_to_port answers only a bool; the -1 lets
  // one check cover both failures.
  port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                    : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
  // Thrown before the thread starts, so no joinable std::thread is left to be destroyed.
  if (port_ <= 0) throw std::runtime_error("the stand-in service could not listen");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

// stop() has no effect on a server that is not yet running, so a quick destruction waits for the
// listening thread to get there; otherwise join() could wait forever.
StandInService::~StandInService() {
  while (!server_.is_running()) std::this_thread::yield();
  server_.stop();
  thread_.join();
}

std::string StandInService::root() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void StandInService::serveJson(const std::string& fixture, httplib::Response& response) const {
  std::string text;
  if (!readFile(fixtures_ + "/" + fixture, text)) {
    // A missing JSON fixture is the service's own fault, hence 500; serveFile answers 404 because
    // there the client chose the name.
    response.status = 500;
    response.set_content("missing fixture " + fixture, "text/plain");
    return;
  }
  const std::string marker = "{service}";
  const std::string here = root();
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
    text.replace(at, marker.size(), here);
    // Continues behind the inserted root: a marker at 10 replaced by 21 characters resumes the
    // search at 31.
    at += here.size();
  }
  response.set_content(text, "application/json");
}

void StandInService::serveFile(const std::string& folder, const std::string& name,
                               httplib::Response& response) const {
  std::string bytes;
  if (!readFile(fixtures_ + "/" + folder + "/" + name, bytes)) {
    response.status = 404;
    response.set_content("no such file", "text/plain");
    return;
  }
  response.set_content(bytes, contentTypeOf(name).c_str());
}

}  // namespace standin
