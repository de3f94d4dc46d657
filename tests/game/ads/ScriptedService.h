// A real HTTP service on 127.0.0.1 (random port) whose answers a test scripts per path, and which
// records every request it got. Paths not scripted answer 404.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ads_testing {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string body;
  std::string contentType;
};

class ScriptedService {
 public:
  ScriptedService();
  ~ScriptedService();
  ScriptedService(const ScriptedService&) = delete;
  ScriptedService& operator=(const ScriptedService&) = delete;

  // "http://127.0.0.1:<port>"
  std::string root() const;
  std::string url(const std::string& path) const { return root() + path; }

  void script(const std::string& path, Reply reply);
  // Requests of that path wait until release() (or the service goes).
  void hold(const std::string& path);
  void release();
  // Blocks until `count` requests of the path arrived (at most 5 s); answers whether they did.
  bool waitForRequests(const std::string& path, size_t count);

  std::vector<ReceivedRequest> requests() const;
  std::vector<ReceivedRequest> requestsOf(const std::string& path) const;

 private:
  void answer(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, bool> held_;
  bool stopping_ = false;
  std::vector<ReceivedRequest> received_;
};

// Points the game's service addresses at a local root for the object's lifetime.
class ServiceRootOverride {
 public:
  explicit ServiceRootOverride(const std::string& root);
  ~ServiceRootOverride();
  ServiceRootOverride(const ServiceRootOverride&) = delete;
  ServiceRootOverride& operator=(const ServiceRootOverride&) = delete;

 private:
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace ads_testing
