// What both clients (curl on the desktop, fetch in the browser) do once an answer is in: on the
// main thread, each request gets its response, with the recorder's seam told first.
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSeam.h"

namespace engine {

const char* httpMethodName(HttpRequest::Type type) {
  return type == HttpRequest::Type::Post ? "POST" : "GET";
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
