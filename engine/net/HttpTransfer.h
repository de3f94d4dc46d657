// One request carried out by a curl easy handle: its options, its body cap, and how curl's
// result becomes an HttpResponse. Used only by the client's network thread.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

#include "engine/net/HttpClient.h"

namespace engine {

struct HttpTransferLimits {
  long connectTimeoutSeconds;
  long totalTimeoutSeconds;
  size_t maxBodyBytes;
};

class HttpTransfer {
 public:
  HttpTransfer(HttpRequest request, const HttpTransferLimits& limits);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Makes and configures the easy handle; on failure the response already holds the reason.
  bool setUp();
  // Fills the response from curl's result once the transfer is done.
  void complete(CURLcode result);
  // Fills the response for a transfer that could not be started or added.
  void fail(const std::string& reason);

  CURL* easy() const { return easy_; }
  HttpRequest& request() { return request_; }
  HttpResponse& response() { return response_; }

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);

  HttpRequest request_;
  HttpResponse response_;
  HttpTransferLimits limits_;
  bool overLimit_ = false;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
