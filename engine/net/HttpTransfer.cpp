#include "engine/net/HttpTransfer.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/ContentTypes.h"

namespace engine {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;
// A transfer slower than this for as long as the connect timeout is treated as dead.
constexpr long kLowSpeedBytesPerSecond = 1;

bool hasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, const HttpTransferLimits& limits)
    : request_(std::move(request)), limits_(limits) {
  response_.tag = request_.tag;
}

HttpTransfer::~HttpTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

bool HttpTransfer::setUp() {
  for (const std::string& header : request_.headers) {
    if (hasLineBreak(header)) {
      fail("header contains a line break");
      return false;
    }
    curl_slist* grown = curl_slist_append(headers_, header.c_str());
    if (!grown) {
      fail("out of memory");
      return false;
    }
    headers_ = grown;
  }

  easy_ = curl_easy_init();
  if (!easy_) {
    fail("could not create a transfer");
    return false;
  }

  // Every option matters (a protocol restriction silently not applied would be worse than no
  // transfer), so the first one curl refuses fails the request.
  CURLcode code = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_ERRORBUFFER, errorText_);
  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_CONNECTTIMEOUT, limits_.connectTimeoutSeconds);
  set(CURLOPT_TIMEOUT, limits_.totalTimeoutSeconds);
  set(CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
  set(CURLOPT_LOW_SPEED_TIME, limits_.connectTimeoutSeconds);
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  if (headers_) set(CURLOPT_HTTPHEADER, headers_);
  if (request_.type == HttpRequest::Type::Post) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    set(CURLOPT_POSTFIELDS, request_.body.data());
  }
  if (code != CURLE_OK) {
    fail(curl_easy_strerror(code));
    return false;
  }
  // Best effort (curl 7.87+): without it, ending a transfer that is still resolving its host
  // waits for the resolver thread, so a dead name server would stall every other transfer and
  // shutdown until the system resolver gives up.
  curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
  return true;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  std::vector<char>& body = transfer->response_.body;
  size_t bytes = size * count;
  // body.size() never exceeds the cap, so the subtraction cannot wrap.
  if (bytes > transfer->limits_.maxBodyBytes - body.size()) {
    transfer->overLimit_ = true;
    return 0;  // makes curl abort the transfer
  }
  try {
    body.insert(body.end(), data, data + bytes);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return bytes;
}

void HttpTransfer::complete(CURLcode result) {
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  response_.responseCode = status;
  char* contentType = nullptr;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &contentType);
  response_.contentType = contentType ? contentType : "";

  if (overLimit_ || result == CURLE_FILESIZE_EXCEEDED) {
    response_.body.clear();
    fail("body over limit (" + std::to_string(limits_.maxBodyBytes) + " bytes)");
  } else if (result != CURLE_OK) {
    response_.body.clear();  // whatever arrived before the transfer broke off
    fail(errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(result));
  } else if (status < 200 || status > 299) {
    fail("HTTP status " + std::to_string(status));
  } else if (!request_.acceptedTypes.empty() &&
             !isAcceptedContentType(response_.contentType, request_.acceptedTypes)) {
    response_.body.clear();
    fail("unexpected content type \"" + response_.contentType + "\"");
  } else {
    response_.succeed = true;
    response_.errorBuffer.clear();
  }
}

void HttpTransfer::fail(const std::string& reason) {
  response_.succeed = false;
  response_.errorBuffer = reason;
}

}  // namespace engine
