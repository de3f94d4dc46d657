// A local stand-in of the maker's two services, serving fixtures on 127.0.0.1:
//   POST /api/app/resourcelist_ng.json   the recommendation list (feed/resourcelist.json)
//   GET  /pictures/<file>                 a recommendation picture (feed/<file>)
//   GET  /goods/goodsinfo?platform=2      the goods catalogue (moreapp/goodsinfo.json)
//   GET  /icons/<file>                    a catalogue icon (moreapp/icons/<file>)
// "{service}" in the two JSON fixtures becomes the service's own root, so the addresses inside
// them point back here. Every request is printed to standard output. Answers carry
// "Access-Control-Allow-Origin: *", so the browser build's page may read them.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace standin {

class StandInService {
 public:
  // Port 0 picks a free one. Throws std::runtime_error when it cannot listen.
  explicit StandInService(const std::string& fixturesDir = OPPOSITES_STANDIN_FIXTURES,
                          int port = 0);
  ~StandInService();
  StandInService(const StandInService&) = delete;
  StandInService& operator=(const StandInService&) = delete;

  // "http://127.0.0.1:<port>", what OPPOSITES_SERVICE_ROOT takes.
  std::string root() const;

 private:
  void serveJson(const std::string& fixture, httplib::Response& response) const;
  void serveFile(const std::string& folder, const std::string& name,
                 httplib::Response& response) const;

  std::string fixtures_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace standin
