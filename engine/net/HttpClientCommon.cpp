// What both clients (curl on the desktop, fetch in the browser) share: their limits, and what they
// do once an answer is in: on the main thread, each request gets its response, with the
// recorder's seam told first.
#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSeam.h"

namespace engine {

const char* httpMethodName(HttpRequest::Type type) {
  return type == HttpRequest::Type::Post ? "POST" : "GET";
}

void HttpClient::setTimeouts(long connectSeconds, long totalSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // curl reads 0 as "no limit", and a fetch needs a limit too: a request must always end.
  connectTimeout_ = std::max(1L, connectSeconds);
  totalTimeout_ = std::max(1L, totalSeconds);
}

void HttpClient::setMaxBodyBytes(size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  maxBodyBytes_ = bytes;
}

void HttpClient::deliver(std::deque<Finished>& ready) {
  const std::shared_ptr<HttpSeam> seam = httpSeam();
  if (seam) {
    for (auto& [request, response] : seam->due())
      ready.push_back(Finished{std::move(request), std::move(response)});
  }
  for (Finished& finished : ready) {
    const HttpRequest& request = finished.request;
    if (seam) seam->delivering(request, finished.response);
    if (!finished.response.succeed) {
      log("http: %s %s (tag \"%s\") failed: %s", httpMethodName(request.type), request.url.c_str(),
          request.tag.c_str(), finished.response.errorBuffer.c_str());
    }
    if (request.callback) request.callback(finished.response);
  }
}

}  // namespace engine
