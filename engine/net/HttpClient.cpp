// HTTP client: one network thread drives every transfer through a curl multi handle, so a dead
// or slow server holds up only its own request (until its timeouts) and never the main thread.
// Finished transfers wait in a queue until the main thread dispatches them.
//
// Threading: send() and the worker share the queues under mutex_. Callbacks, and the requests
// that own them, are only run and destroyed on the dispatching thread or by shutdown()'s caller;
// the worker hands every request back instead of destroying it. At process exit the worker is
// stopped before the TLS library's own exit handler runs, and nothing user-supplied is destroyed.

#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpSeam.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
namespace {

// Upper bound on one wait of the worker; send() and shutdown() wake it sooner.
constexpr int kPollMilliseconds = 1000;
// Like a browser: more parallel connections to one server only queue up in its listen backlog,
// and requests beyond this wait inside curl for a free connection.
constexpr long kMaxConnectionsPerHost = 6;

// Outside the client, so that making a request never makes the client (and starts curl).
std::atomic<std::uint64_t> shutdowns{0};

}  // namespace

std::uint64_t httpClientEpoch() {
  return shutdowns.load();
}

// ---------------------------------------------------------------------------------------------
// Life cycle

HttpClient& HttpClient::instance() {
  static HttpClient* const client = new HttpClient();
  return *client;
}

HttpClient::HttpClient() {
  CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) log("http: curl could not start: %s", curl_easy_strerror(code));
  // Registered after curl (and the TLS library under it) set up their own exit handlers, so this
  // one runs first and the worker never touches a torn-down TLS library.
  std::atexit([] { HttpClient::instance().stopAtExit(); });
}

bool HttpClient::startWorkerLocked() {
  CURLM* multi = curl_multi_init();
  if (!multi) {
    log("http: could not create the transfer set");
    return false;
  }
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  try {
    worker_ = std::thread([this, multi] { run(multi); });
  } catch (const std::system_error& error) {
    log("http: could not start the network thread: %s", error.what());
    curl_multi_cleanup(multi);
    return false;
  }
  multi_ = multi;
  return true;
}

void HttpClient::stopWorker(bool discard) {
  std::thread worker;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (worker_.joinable()) {
      stopping_ = true;
      curl_multi_wakeup(static_cast<CURLM*>(multi_));
      worker = std::move(worker_);
    }
  }
  if (worker.joinable()) worker.join();

  std::deque<Pending> incoming;
  std::deque<Finished> finished;
  std::vector<HttpRequest> abandoned;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    stopping_ = false;
    if (discard) {
      incoming.swap(incoming_);
      finished.swap(finished_);
      abandoned.swap(abandoned_);
      inFlight_ = 0;
    }
  }
  queuedChanged_.notify_all();
  // The dropped requests (and their callbacks) are destroyed here, outside the lock.
}

void HttpClient::shutdown() {
  std::lock_guard<std::mutex> lifecycle(lifecycle_);
  {
    // Under the queue's lock, so a send() either queues before this (and its request is dropped
    // below) or sees the new epoch and refuses.
    std::lock_guard<std::mutex> lock(mutex_);
    ++shutdowns;
  }
  stopWorker(true);
}

void HttpClient::stopAtExit() {
  std::lock_guard<std::mutex> lifecycle(lifecycle_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    exiting_ = true;
  }
  // Callbacks may hold engine objects whose statics are being torn down: keep them all.
  stopWorker(false);
}

// ---------------------------------------------------------------------------------------------
// Any thread

void HttpClient::send(HttpRequest request) {
  if (std::shared_ptr<HttpSeam> seam = httpSeam(); seam && seam->divert(request)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  if (exiting_) {
    abandoned_.push_back(std::move(request));
    return;
  }
  if (request.epoch != shutdowns.load()) {
    // Made before a shutdown, perhaps on another thread that was slow to hand it on: whatever its
    // callback holds was let go by that shutdown's caller. Kept, not destroyed, because this may
    // not be the thread its callback belongs to.
    const std::string method = httpMethodName(request.type), url = request.url, tag = request.tag;
    abandoned_.push_back(std::move(request));
    lock.unlock();
    log("http: %s %s (tag \"%s\") refused: made before the client was shut down", method.c_str(),
        url.c_str(), tag.c_str());
    return;
  }
  ++inFlight_;
  if (!worker_.joinable() && !stopping_ && !startWorkerLocked()) {
    HttpResponse response;
    response.tag = request.tag;
    response.errorBuffer = "network unavailable";
    finished_.push_back(Finished{std::move(request), std::move(response)});
    queuedChanged_.notify_all();
    return;
  }
  incoming_.push_back(Pending{std::move(request), connectTimeout_, totalTimeout_, maxBodyBytes_});
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

bool HttpClient::networkThreadRunning() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return worker_.joinable();
}

size_t HttpClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

bool HttpClient::waitForQueued(size_t n, double timeoutSeconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return queuedChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                 [&] { return finished_.size() >= n; });
}

void HttpClient::queueFinished(HttpRequest request, HttpResponse response) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(Finished{std::move(request), std::move(response)});
  }
  queuedChanged_.notify_all();
}

// ---------------------------------------------------------------------------------------------
// Main thread

void HttpClient::dispatchResponses() {
  std::deque<Finished> ready;
  std::vector<HttpRequest> refused;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready.swap(finished_);
    if (!exiting_) refused.swap(abandoned_);
    // Counted out as a batch, so a callback that shuts the client down cannot make it wrap.
    inFlight_ -= std::min(inFlight_, ready.size());
  }
  deliver(ready);
}

// ---------------------------------------------------------------------------------------------
// Network thread

void HttpClient::run(void* multiHandle) {
  CURLM* multi = static_cast<CURLM*>(multiHandle);
  std::vector<std::unique_ptr<HttpTransfer>> active;

  for (;;) {
    std::deque<Pending> fresh;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      fresh.swap(incoming_);
    }

    for (Pending& pending : fresh) {
      auto transfer = std::make_unique<HttpTransfer>(
          std::move(pending.request),
          HttpTransferLimits{pending.connectTimeout, pending.totalTimeout, pending.maxBodyBytes});
      if (!transfer->setUp()) {
        queueFinished(std::move(transfer->request()), std::move(transfer->response()));
        continue;
      }
      CURLMcode added = curl_multi_add_handle(multi, transfer->easy());
      if (added != CURLM_OK) {
        transfer->fail(curl_multi_strerror(added));
        queueFinished(std::move(transfer->request()), std::move(transfer->response()));
        continue;
      }
      active.push_back(std::move(transfer));
    }

    int running = 0;
    curl_multi_perform(multi, &running);

    int remaining = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message dies with the handle's removal: copy what is needed first.
      CURL* easy = message->easy_handle;
      CURLcode result = message->data.result;
      auto it = std::find_if(active.begin(), active.end(),
                             [easy](const auto& transfer) { return transfer->easy() == easy; });
      curl_multi_remove_handle(multi, easy);
      if (it == active.end()) continue;
      (*it)->complete(result);
      queueFinished(std::move((*it)->request()), std::move((*it)->response()));
      active.erase(it);
    }

    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }

  // Stopped: hand the unfinished requests back so their callbacks die on the stopping thread.
  for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy());
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& transfer : active) abandoned_.push_back(std::move(transfer->request()));
}

}  // namespace engine
