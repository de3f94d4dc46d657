// HTTP client over the browser's fetch, with the contract of the curl client: send from any
// thread, responses on the main thread once a frame, time limits, a body cap, accepted types, no
// body handed on from a transfer that failed, and requests made before a shutdown refused.
//
// The browser carries every transfer on its main thread, so there is no network thread: sent
// requests wait in a queue until the main thread starts them (at once when sent there, else at
// the next dispatch), and finished ones wait in the page's script until a dispatch reads them.
// The time limits follow curl's: connecting (here: until the answer's headers) within the connect
// time, a body that stops for as long is dead, the whole transfer within the total time.

#include <emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/ContentTypes.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSeam.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, web_http_start, (int id, int post, const char* url, const char* body, int bodySize,
                             const char* headerLines, double connectMs, double totalMs,
                             double maxBytes), {
  const http = Module.oppositesHttp || (Module.oppositesHttp = { done: [], live: new Map() });
  const result = { id: id, status: 0, type: "", error: "", body: null };
  const controller = new AbortController();
  let reason = "";
  let stall = 0;
  const stop = (why) => {
    if (!reason) reason = why;
    controller.abort();
  };
  const watchStall = (what) => {
    clearTimeout(stall);
    stall = setTimeout(() => stop(what + " after " + connectMs + " ms"), connectMs);
  };
  const total = setTimeout(() => stop("timed out after " + totalMs + " ms"), totalMs);
  watchStall("no answer");
  http.live.set(id, stop);

  const headers = new Headers();
  for (const line of UTF8ToString(headerLines).split("\n")) {
    const colon = line.indexOf(":");
    if (colon > 0) headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
  }
  const init = { method: post ? "POST" : "GET", headers: headers, signal: controller.signal,
                 redirect: "follow", credentials: "omit", cache: "no-store" };
  if (post) {
    // As curl sends posted fields.
    if (!headers.has("Content-Type")) {
      headers.set("Content-Type", "application/x-www-form-urlencoded");
    }
    init.body = HEAPU8.slice(body, body + bodySize);
  }

  (async () => {
    const response = await fetch(UTF8ToString(url), init);
    result.status = response.status;
    result.type = response.headers.get("Content-Type") || "";
    const declared = Number(response.headers.get("Content-Length"));
    if (declared > maxBytes) {
      stop("body over limit (" + maxBytes + " bytes)");
      throw new Error(reason);
    }
    const chunks = [];
    let size = 0;
    const reader = response.body.getReader();
    for (;;) {
      watchStall("stalled");
      const part = await reader.read();
      if (part.done) break;
      size += part.value.length;
      if (size > maxBytes) {
        stop("body over limit (" + maxBytes + " bytes)");
        throw new Error(reason);
      }
      chunks.push(part.value);
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.length;
    }
    result.body = whole;
  })().catch((error) => {
    result.body = null;  // whatever arrived before the transfer broke off
    result.error = reason || (error && error.message) || "network error";
  }).finally(() => {
    clearTimeout(stall);
    clearTimeout(total);
    if (http.live.get(id) === stop) {
      http.live.delete(id);
      http.done.push(result);
    }
  });
});

// Moves the oldest finished transfer into `current` and answers its id, or -1 when none.
EM_JS(int, web_http_next, (), {
  const http = Module.oppositesHttp;
  if (!http || http.done.length === 0) return -1;
  http.current = http.done.shift();
  return http.current.id;
});

EM_JS(int, web_http_status, (), { return Module.oppositesHttp.current.status; });
EM_JS(int, web_http_body_size, (), {
  const body = Module.oppositesHttp.current.body;
  return body ? body.length : -1;
});
EM_JS(void, web_http_body_copy, (char* out), {
  HEAPU8.set(Module.oppositesHttp.current.body, out);
});
// Field 0: the error text, 1: the Content-Type.
EM_JS(int, web_http_text_size, (int field), {
  const current = Module.oppositesHttp.current;
  return lengthBytesUTF8(field === 0 ? current.error : current.type);
});
EM_JS(void, web_http_text_copy, (int field, char* out, int capacity), {
  const current = Module.oppositesHttp.current;
  stringToUTF8(field === 0 ? current.error : current.type, out, capacity);
});

EM_JS(void, web_http_abort_all, (), {
  const http = Module.oppositesHttp;
  if (!http) return;
  const live = Array.from(http.live.values());
  http.live.clear();
  http.done = [];
  for (const stop of live) stop("shut down");
});
// clang-format on

constexpr int kErrorText = 0;
constexpr int kContentType = 1;

// Outside the client, so that making a request never makes the client.
std::atomic<std::uint64_t> shutdowns{0};

// Transfers handed to the browser, by id. Main thread only.
struct Started {
  HttpRequest request;
  size_t maxBodyBytes;
};
std::map<int, Started>& started() {
  static auto* live = new std::map<int, Started>();
  return *live;
}
int gNextId = 1;

bool isWebAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

std::string currentText(int field) {
  const int size = web_http_text_size(field);
  std::string text(static_cast<size_t>(size) + 1, '\0');
  web_http_text_copy(field, text.data(), size + 1);
  text.resize(static_cast<size_t>(size));
  return text;
}

// The finished transfer in the page's `current`, as the curl client would have answered it.
HttpResponse currentResponse(const Started& transfer) {
  HttpResponse response;
  response.tag = transfer.request.tag;
  response.responseCode = web_http_status();
  response.contentType = currentText(kContentType);
  const std::string error = currentText(kErrorText);
  const int bodySize = web_http_body_size();
  if (!error.empty() || bodySize < 0) {
    response.errorBuffer = error.empty() ? "network error" : error;
    return response;
  }
  response.body.resize(static_cast<size_t>(bodySize));
  if (bodySize > 0) web_http_body_copy(response.body.data());
  const long status = response.responseCode;
  if (status < 200 || status > 299) {
    response.errorBuffer = "HTTP status " + std::to_string(status);
  } else if (!transfer.request.acceptedTypes.empty() &&
             !isAcceptedContentType(response.contentType, transfer.request.acceptedTypes)) {
    response.body.clear();
    response.errorBuffer = "unexpected content type \"" + response.contentType + "\"";
  } else {
    response.succeed = true;
  }
  return response;
}

// What refuses a request before it reaches the browser, or "".
std::string refusal(const HttpRequest& request) {
  if (!isWebAddress(request.url)) return "unsupported protocol (http and https only)";
  for (const std::string& header : request.headers) {
    if (header.find_first_of("\r\n") != std::string::npos) return "header contains a line break";
  }
  return {};
}

// Hands queued requests to the browser; one it would not carry goes to `refuse` with its
// response. Main thread.
template <typename PendingQueue, typename Refuse>
void startInBrowser(PendingQueue& fresh, Refuse&& refuse) {
  for (auto& pending : fresh) {
    const std::string refused = refusal(pending.request);
    if (!refused.empty()) {
      HttpResponse response;
      response.tag = pending.request.tag;
      response.errorBuffer = refused;
      refuse(std::move(pending.request), std::move(response));
      continue;
    }
    const int id = gNextId++;
    std::string headerLines;
    for (const std::string& header : pending.request.headers) headerLines += header + "\n";
    const HttpRequest& request = pending.request;
    web_http_start(id, request.type == HttpRequest::Type::Post, request.url.c_str(),
                   request.body.data(), static_cast<int>(request.body.size()), headerLines.c_str(),
                   static_cast<double>(pending.connectTimeout) * 1000,
                   static_cast<double>(pending.totalTimeout) * 1000,
                   static_cast<double>(pending.maxBodyBytes));
    started().emplace(id, Started{std::move(pending.request), pending.maxBodyBytes});
  }
}

}  // namespace

std::uint64_t httpClientEpoch() {
  return shutdowns.load();
}

HttpClient& HttpClient::instance() {
  static HttpClient* const client = new HttpClient();
  return *client;
}

HttpClient::HttpClient() = default;

void HttpClient::queueFinished(HttpRequest request, HttpResponse response) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(Finished{std::move(request), std::move(response)});
  }
  queuedChanged_.notify_all();
}

// ---------------------------------------------------------------------------------------------
// Any thread

void HttpClient::send(HttpRequest request) {
  if (std::shared_ptr<HttpSeam> seam = httpSeam(); seam && seam->divert(request)) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (request.epoch != shutdowns.load()) {
      // Made before a shutdown: whatever its callback holds was let go by that shutdown's caller.
      // Kept, not destroyed, because this may not be the thread its callback belongs to.
      const std::string method = httpMethodName(request.type), url = request.url, tag = request.tag;
      abandoned_.push_back(std::move(request));
      lock.unlock();
      log("http: %s %s (tag \"%s\") refused: made before the client was shut down", method.c_str(),
          url.c_str(), tag.c_str());
      return;
    }
    ++inFlight_;
    incoming_.push_back(Pending{std::move(request), connectTimeout_, totalTimeout_, maxBodyBytes_});
  }
  if (!emscripten_is_main_browser_thread()) return;  // the next dispatch starts it
  // Started at once; the callbacks still run only in a dispatch.
  std::deque<Pending> fresh;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fresh.swap(incoming_);
  }
  startInBrowser(fresh, [this](HttpRequest refused, HttpResponse response) {
    queueFinished(std::move(refused), std::move(response));
  });
}

bool HttpClient::networkThreadRunning() const {
  return false;  // the browser carries the transfers
}

size_t HttpClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

bool HttpClient::waitForQueued(size_t n, double timeoutSeconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The browser's main thread cannot wait: transfers end only once it returns to the page.
  if (emscripten_is_main_browser_thread()) return finished_.size() >= n;
  return queuedChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                 [&] { return finished_.size() >= n; });
}

// ---------------------------------------------------------------------------------------------
// Main thread

void HttpClient::dispatchResponses() {
  // Requests sent from other threads since the last frame start now.
  std::deque<Pending> fresh;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fresh.swap(incoming_);
  }
  startInBrowser(fresh, [this](HttpRequest refused, HttpResponse response) {
    queueFinished(std::move(refused), std::move(response));
  });

  for (int id = web_http_next(); id >= 0; id = web_http_next()) {
    auto found = started().find(id);
    if (found == started().end()) continue;  // shut down since
    HttpResponse response = currentResponse(found->second);
    queueFinished(std::move(found->second.request), std::move(response));
    started().erase(found);
  }

  std::deque<Finished> ready;
  std::vector<HttpRequest> refused;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready.swap(finished_);
    refused.swap(abandoned_);
    // Counted out as a batch, so a callback that shuts the client down cannot make it wrap.
    inFlight_ -= std::min(inFlight_, ready.size());
  }
  deliver(ready);
}

void HttpClient::shutdown() {
  std::deque<Pending> incoming;
  std::deque<Finished> finished;
  std::vector<HttpRequest> abandoned;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++shutdowns;
    incoming.swap(incoming_);
    finished.swap(finished_);
    abandoned.swap(abandoned_);
    inFlight_ = 0;
  }
  if (emscripten_is_main_browser_thread()) {
    web_http_abort_all();
    started().clear();
  }
  queuedChanged_.notify_all();
  // The dropped requests (and their callbacks) are destroyed here, outside the lock.
}

}  // namespace engine
