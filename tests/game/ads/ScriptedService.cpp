/*
 * Runs an HTTP server on its own thread and answers from replies a test can change while it runs.
 * Server threads and the test thread share the replies, the holds and the record of requests, all
 * under one mutex. One condition variable serves both directions: it tells the test that a request
 * arrived, and tells held handlers that they may go on. A separate class swaps the service root in
 * the environment and puts it back.
 */
#include "tests/game/ads/ScriptedService.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace ads_testing {

ScriptedService::ScriptedService() {
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    answer(request, response);
  };
  server_.Get(".*", handler);
  server_.Post(".*", handler);
  server_.set_keep_alive_max_count(1);
  // Binding comes before the thread starts, so root() has its port once the constructor returns,
  // and a failed bind throws with no thread to join.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("could not bind the scripted service");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

ScriptedService::~ScriptedService() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so that a handler between its check and its sleep can't miss it. Held
    // handlers must wake, or join() would wait for them forever.
    stopping_ = true;
  }
  changed_.notify_all();
  while (!server_.is_running()) std::this_thread::yield();
  server_.stop();
  thread_.join();
}

std::string ScriptedService::root() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void ScriptedService::script(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

void ScriptedService::hold(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_[path] = true;
}

void ScriptedService::release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.clear();
  }
  changed_.notify_all();
}

bool ScriptedService::waitForRequests(const std::string& path, size_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(5), [&] {
    size_t n = 0;
    // A prefix match on path and query, so "/pictures/" counts "/pictures/first.jpg". Requests
    // that arrived before this call count too.
    for (const ReceivedRequest& r : received_) n += r.target.rfind(path, 0) == 0 ? 1 : 0;
    return n >= count;
  });
}

std::vector<ReceivedRequest> ScriptedService::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::vector<ReceivedRequest> ScriptedService::requestsOf(const std::string& path) const {
  std::vector<ReceivedRequest> out;
  // requests() takes the mutex itself and returns a copy, so this function must not hold the lock.
  for (const ReceivedRequest& r : requests()) {
    if (r.target.rfind(path, 0) == 0) out.push_back(r);
  }
  return out;
}

void ScriptedService::answer(const httplib::Request& request, httplib::Response& response) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Recorded before any hold, so a test can wait for a request that is still unanswered.
  received_.push_back(ReceivedRequest{request.method, request.target, request.body,
                                      request.get_header_value("Content-Type")});
  changed_.notify_all();
  // Waiting gives up the mutex. Holds and replies match the exact path without its query, and the
  // reply is looked up afterwards, so one scripted during a hold is the one sent.
  changed_.wait(lock, [&] { return stopping_ || !held_[request.path]; });
  auto it = replies_.find(request.path);
  if (it == replies_.end()) {
    response.status = 404;
    response.set_content("not here", "text/plain");
    return;
  }
  response.status = it->second.status;
  response.set_content(it->second.body, it->second.contentType.c_str());
}

ServiceRootOverride::ServiceRootOverride(const std::string& root) {
  const char* old = std::getenv("OPPOSITES_SERVICE_ROOT");
  // Keeps a variable that was unset apart from one set to an empty string, so the destructor
  // restores either state.
  hadPrevious_ = old != nullptr;
  if (old) previous_ = old;
  setenv("OPPOSITES_SERVICE_ROOT", root.c_str(), 1);
}

ServiceRootOverride::~ServiceRootOverride() {
  if (hadPrevious_) {
    setenv("OPPOSITES_SERVICE_ROOT", previous_.c_str(), 1);
  } else {
    unsetenv("OPPOSITES_SERVICE_ROOT");
  }
}

}  // namespace ads_testing
