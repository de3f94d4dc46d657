// HTTP client: requests are sent from any thread and carried out on one network thread; their
// responses are handed back on the main thread, once a frame, by dispatchResponses().
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

struct HttpResponse {
  bool succeed = false;   // a completed transfer with a 2xx status (and an accepted type)
  long responseCode = 0;  // HTTP status, 0 when none
  // The bytes received: also on a non-2xx status, but never a body cut short or refused, so a
  // failed transfer hands on nothing that could be saved as if whole.
  std::vector<char> body;
  std::string contentType;  // the answer's Content-Type header, empty when none
  std::string errorBuffer;  // curl's or our error text when !succeed
  std::string tag;          // the request's tag
};

// A request's call-back, boxed on the heap where the request is built. Moving it moves a
// pointer: a std::function holding a small callable copies that callable when moved on some
// standard libraries (the engine's reference counts are not atomic, and a request built on the
// main thread may be handed to send() from another one), so the callable itself is only ever
// made, called and destroyed on the main thread.
class HttpCallback {
 public:
  using Function = std::function<void(const HttpResponse&)>;
  HttpCallback() = default;
  HttpCallback(std::nullptr_t) {}
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, HttpCallback> &&
                                        std::is_invocable_v<F&, const HttpResponse&>>>
  HttpCallback(F&& f) : function_(std::make_unique<Function>(std::forward<F>(f))) {}

  explicit operator bool() const { return function_ && *function_; }
  void operator()(const HttpResponse& response) const { (*function_)(response); }

 private:
  std::unique_ptr<Function> function_;
};

// How many times the client has been shut down; a request remembers the count it was made under.
std::uint64_t httpClientEpoch();

struct HttpRequest {
  enum class Type { Get, Post };
  Type type = Type::Get;
  std::string url;                   // http or https only, also after redirects
  std::string body;                  // POST data (form-encoded by the caller)
  std::string tag;                   // copied into the response
  std::vector<std::string> headers;  // "Name: value" lines
  // Media types a 2xx answer must carry to succeed ("application/json", or "image/" for a whole
  // family; any case, parameters ignored). Empty accepts any answer, also one without a type.
  std::vector<std::string> acceptedTypes;
  // Runs on the dispatching (main) thread, never inside send(); may be empty. The callback and what
  // it captures are destroyed on that thread too, or by the caller of shutdown().
  HttpCallback callback;
  // Set when the request is made: one made before a shutdown() belongs to what that shutdown
  // ended, and send() refuses it.
  std::uint64_t epoch = httpClientEpoch();
};

// "GET" or "POST", as the log lines name them.
const char* httpMethodName(HttpRequest::Type type);

class HttpClient {
 public:
  // The one client; never destroyed, so a late send() during process exit is harmless.
  static HttpClient& instance();

  // Queues the request and returns at once; safe from any thread. Starts the network thread when
  // it is not running. Every request ends in exactly one response unless shutdown() abandons it,
  // or it was made before the last shutdown(): then it is refused with a log line, starts
  // nothing, and its callback never runs (it is destroyed by the next dispatch or shutdown).
  void send(HttpRequest request);

  // Main thread, once a frame: runs the callbacks of finished transfers in completion order.
  // Responses finishing meanwhile, including those of requests sent by a callback, wait for the
  // next call.
  void dispatchResponses();

  static constexpr long kDefaultConnectSeconds = 10;
  static constexpr long kDefaultTotalSeconds = 30;
  static constexpr size_t kDefaultMaxBodyBytes = 8u << 20;
  // Apply to requests sent afterwards. Defaults 10 s to connect, 30 s in total.
  void setTimeouts(long connectSeconds, long totalSeconds);
  // Apply to requests sent afterwards. Default 8 MiB; a larger body fails the transfer.
  void setMaxBodyBytes(size_t bytes);

  size_t inFlight() const;  // sent but not yet dispatched

  // Blocks until at least n responses are queued for dispatch or the timeout passes; answers
  // whether they are. For tests and shutdown.
  bool waitForQueued(size_t n, double timeoutSeconds);

  // Stops the network thread; pending transfers and undispatched responses are dropped without
  // their callbacks running. Requests made afterwards start a fresh network thread when sent;
  // those made before are refused.
  void shutdown();

  bool networkThreadRunning() const;

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  struct Pending {
    HttpRequest request;
    long connectTimeout;
    long totalTimeout;
    size_t maxBodyBytes;
  };
  struct Finished {
    HttpRequest request;
    HttpResponse response;
  };

  HttpClient();
  ~HttpClient() = delete;

  bool startWorkerLocked();
  void stopWorker(bool discard);
  void stopAtExit();
  void run(void* multi);
  void queueFinished(HttpRequest request, HttpResponse response);
  // Main thread: the recorder's answers join `ready`, then each request gets its response.
  static void deliver(std::deque<Finished>& ready);

  std::mutex lifecycle_;  // serialises shutdowns; held while joining the worker
  mutable std::mutex mutex_;
  std::condition_variable queuedChanged_;
  std::thread worker_;
  void* multi_ = nullptr;  // the worker's CURLM, valid while worker_ runs
  bool stopping_ = false;
  bool exiting_ = false;
  long connectTimeout_ = kDefaultConnectSeconds;
  long totalTimeout_ = kDefaultTotalSeconds;
  size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
  size_t inFlight_ = 0;
  std::deque<Pending> incoming_;   // sent, not yet picked up by the worker
  std::deque<Finished> finished_;  // waiting for dispatchResponses()
  // Left by a stopped worker or refused by send(); dropped by shutdown() or the next dispatch.
  std::vector<HttpRequest> abandoned_;
};

}  // namespace engine
