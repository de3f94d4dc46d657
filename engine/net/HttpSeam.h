// The seam where outside answers enter: a recording hears every response handed to its request,
// and a replay answers requests itself instead of the network. At most one seam at a time.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class HttpSeam {
 public:
  virtual ~HttpSeam() = default;
  // Any thread, from send(): true when the seam takes the request over; it then owns it and
  // answers it (or not) through due(). The network never sees it.
  virtual bool divert(HttpRequest& request) = 0;
  // Main thread, once a frame before the responses are handed out: the requests it answers now,
  // in order, each with its response.
  virtual std::vector<std::pair<HttpRequest, HttpResponse>> due() = 0;
  // Main thread: this response is handed to its request's callback next.
  virtual void delivering(const HttpRequest& request, const HttpResponse& response) = 0;
};

// Null removes it. The seam is kept alive while a call into it runs.
void setHttpSeam(std::shared_ptr<HttpSeam> seam);
std::shared_ptr<HttpSeam> httpSeam();

}  // namespace engine
