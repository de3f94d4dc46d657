/*
 * Drives the process-wide HTTP client against real servers on the loopback interface. A request
 * goes out with send(), is carried by a network thread, and its response then sits in a queue
 * until dispatchResponses() runs the callback on the calling thread; waitForQueued() lets a test
 * wait for that queue to fill. Since the client is one shared instance, the fixture sets its
 * limits before each test and shuts it down afterwards, while a single HTTP server serves the
 * whole suite. The last test starts this binary again, because what it checks is the end of a
 * process.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/net/LocalServers.h"
#include "tests/support/FetchOne.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using net_testing::BareSocket;
using net_testing::HttpServer;
using net_testing::kBytesBody;

// Must stay above the 1 second timeouts set in the silent server test, which waits this long for
// the timeout to be reported.
constexpr double kWaitSeconds = 5;

// Built from the iterator pair, so zero bytes inside a body are kept and take part in the
// comparison.
std::string text(const std::vector<char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Leaves type, headers and callback at their defaults; tests that need others set them before
// sending.
HttpRequest get(const std::string& url, const std::string& tag = "") {
  HttpRequest request;
  request.url = url;
  request.tag = tag;
  return request;
}

// The server pointer is static because the suite hooks run without a fixture object. Tests may
// change the client's limits freely, as SetUp() puts them back, but must not keep anything in the
// client past their own end.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new HttpServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    // Some tests lower these to 1 second or 1024 bytes, and the client outlives them, so without
    // the reset the result of a test would depend on the order they run in.
    client().setTimeouts(10, 30);
    client().setMaxBodyBytes(8u << 20);
  }
  // A failed ASSERT leaves a test early with requests still pending, whose callbacks refer to
  // locals that are gone by now. Shutting down drops them unrun, before the next test dispatches.
  void TearDown() override { client().shutdown(); }

  static HttpClient& client() { return HttpClient::instance(); }
  static std::string url(const std::string& path) { return server_->url(path); }

  static HttpResponse fetch(HttpRequest request) {
    return testing_support::fetchOne(std::move(request), kWaitSeconds);
  }

  static HttpServer* server_;
};

HttpServer* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, DeliversExactBytesOnlyWhenDispatched) {
  HttpResponse received;
  int calls = 0;
  HttpRequest request = get(url("/bytes"), "picture");
  request.callback = [&](const HttpResponse& response) {
    received = response;
    ++calls;
  };
  client().send(std::move(request));

  ASSERT_TRUE(client().waitForQueued(1, kWaitSeconds));
  EXPECT_EQ(calls, 0) << "callbacks wait for the main thread's dispatch";
  // A response that has arrived but is not yet dispatched still counts as in flight; the count
  // falls to 0 only with the delivery below.
  EXPECT_EQ(client().inFlight(), 1u);

  client().dispatchResponses();
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(received.succeed);
  EXPECT_EQ(received.responseCode, 200);
  EXPECT_EQ(text(received.body), kBytesBody);
  EXPECT_EQ(received.tag, "picture");
  EXPECT_EQ(received.errorBuffer, "");
  EXPECT_EQ(client().inFlight(), 0u);

  client().dispatchResponses();
  EXPECT_EQ(calls, 1) << "a response is delivered once";
}

TEST_F(HttpClientTest, ErrorStatusFailsButKeepsCodeAndBody) {
  for (int status : {404, 500}) {
    SCOPED_TRACE(status);
    testing_support::LogCapture log;
    HttpResponse response = fetch(get(url("/status/" + std::to_string(status)), "list"));
    // A status such as 404 counts as failure although the exchange itself worked, so the code and
    // body remain readable. A failure without any answer reports code 0 instead.
    EXPECT_FALSE(response.succeed);
    EXPECT_EQ(response.responseCode, status);
    EXPECT_EQ(text(response.body), "status " + std::to_string(status));
    EXPECT_EQ(response.tag, "list");
    EXPECT_NE(response.errorBuffer, "");
    EXPECT_TRUE(log.contains("/status/" + std::to_string(status))) << "failures are logged";
  }
}

TEST_F(HttpClientTest, PostCarriesFormBodyAndHeaders) {
  HttpRequest request = get(url("/echo"));
  request.type = HttpRequest::Type::Post;
  request.body = "appId=335&fetchGroup=1&categoryName=bigandsmall";
  request.headers = {"X-Probe: seven"};
  HttpResponse response = fetch(std::move(request));
  EXPECT_TRUE(response.succeed);
  // The echo route joins method, Content-Type, X-Probe and body with bars. The test sets no
  // Content-Type, so the form type seen here is what the client sends for a POST by itself.
  EXPECT_EQ(text(response.body),
            "POST|application/x-www-form-urlencoded|seven|"
            "appId=335&fetchGroup=1&categoryName=bigandsmall");
}

TEST_F(HttpClientTest, HeaderWithLineBreakIsRefused) {
  HttpRequest request = get(url("/bytes"));
  // Sent as it stands, this one entry would become two header lines. The whole request has to
  // fail, and code 0 below shows that no answer was received for it.
  request.headers = {"X-Probe: a\r\nX-Injected: b"};
  HttpResponse response = fetch(std::move(request));
  EXPECT_FALSE(response.succeed);
  EXPECT_EQ(response.responseCode, 0);
  EXPECT_NE(response.errorBuffer, "");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetchedAlsoAfterRedirects) {
  struct Case {
    std::string url;
    bool succeed;
  };
  // The same schemes are tried directly and as redirect targets, since a check of the first URL
  // alone would miss the latter. The /loop route redirects to itself, so that request ends only if
  // the client gives up following.
  const Case cases[] = {
      {url("/redirect?to=/bytes"), true},
      {url("/redirect?to=file:///etc/hostname"), false},
      {url("/redirect?to=ftp://127.0.0.1/"), false},
      {url("/loop"), false},
      {"file:///etc/hostname", false},
      {"ftp://127.0.0.1:1/", false},
      {"not a url", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpResponse response = fetch(get(c.url));
    EXPECT_EQ(response.succeed, c.succeed);
    if (c.succeed) {
      EXPECT_EQ(text(response.body), kBytesBody);
    } else {
      EXPECT_NE(response.errorBuffer, "");
      // The body must be empty as well: a file that was read and then reported as failed would
      // still have handed its contents to the callback.
      EXPECT_TRUE(response.body.empty());
    }
  }
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutStatus) {
  // The socket holds its port without listening for as long as the object lives, so no other
  // process can take the port and answer in its place.
  BareSocket refusing(BareSocket::Mode::Refusing);
  HttpResponse response = fetch(get(refusing.url(), "list"));
  EXPECT_FALSE(response.succeed);
  EXPECT_EQ(response.responseCode, 0);
  EXPECT_EQ(response.tag, "list");
  EXPECT_NE(response.errorBuffer, "");
}

TEST_F(HttpClientTest, SilentServerTimesOutWithoutHoldingUpOtherRequests) {
  BareSocket silent(BareSocket::Mode::Silent);
  // Applies to both requests. The quick one finishes well within it, and the stuck one fails after
  // about a second, inside the 5 seconds of the second wait.
  client().setTimeouts(1, 1);
  std::vector<HttpResponse> received;
  auto keep = [&](const HttpResponse& response) { received.push_back(response); };

  HttpRequest stuck = get(silent.url(), "stuck");
  stuck.callback = keep;
  client().send(std::move(stuck));
  HttpRequest quick = get(url("/bytes"), "quick");
  quick.callback = keep;
  client().send(std::move(quick));

  // Waits for one response, not two: the stuck request was sent first, so a client that worked
  // through its requests one at a time would deliver "stuck" here.
  ASSERT_TRUE(client().waitForQueued(1, kWaitSeconds));
  client().dispatchResponses();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].tag, "quick") << "responses come in completion order";
  EXPECT_TRUE(received[0].succeed);

  ASSERT_TRUE(client().waitForQueued(1, kWaitSeconds)) << "the timeout must end the transfer";
  client().dispatchResponses();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].tag, "stuck");
  EXPECT_FALSE(received[1].succeed);
  EXPECT_EQ(received[1].responseCode, 0);
  EXPECT_NE(received[1].errorBuffer, "");
}

TEST_F(HttpClientTest, BodyCapAppliesWithAndWithoutContentLength) {
  client().setMaxBodyBytes(1024);
  struct Case {
    std::string path;
    bool succeed;
  };
  // The cap is inclusive: 1024 bytes pass and 1025 fail. A sized response announces its length up
  // front, while a chunked one has to be counted as it arrives: 1025 bytes come as four pieces of
  // 256 and one of 1, so only the last byte goes over.
  const Case cases[] = {
      {"/sized/1024", true},   {"/sized/1025", false},   {"/sized/100000", false},
      {"/chunked/1024", true}, {"/chunked/1025", false}, {"/chunked/100000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse response = fetch(get(url(c.path)));
    EXPECT_EQ(response.succeed, c.succeed);
    if (c.succeed) {
      EXPECT_EQ(response.body.size(), 1024u);
    } else {
      EXPECT_NE(response.errorBuffer.find("body over limit"), std::string::npos)
          << response.errorBuffer;
      EXPECT_TRUE(response.body.empty());
    }
  }
}

TEST_F(HttpClientTest, SendsFromManyThreadsAreAllDeliveredOnTheDispatchingThread) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 8;
  std::set<std::string> tags;
  // Neither this list nor the set of tags has a lock. That is enough only because the callbacks
  // run inside dispatchResponses() on the test's thread, after the senders have been joined.
  std::vector<std::thread::id> callbackThreads;

  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, since the loop changes it while earlier threads are
    // still building their tags.
    senders.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        HttpRequest request = get(url("/bytes"), std::to_string(t) + "-" + std::to_string(i));
        // The first request of every thread has no callback, which must be fine too.
        if (i > 0) {
          request.callback = [&](const HttpResponse& response) {
            EXPECT_TRUE(response.succeed) << response.tag << ": " << response.errorBuffer;
            tags.insert(response.tag);
            callbackThreads.push_back(std::this_thread::get_id());
          };
        }
        HttpClient::instance().send(std::move(request));
      }
    });
  }
  for (std::thread& sender : senders) sender.join();

  // All 32 responses are awaited, those without a callback included, because they are queued too.
  // Tags come only from requests with a callback, so 4 times 7, or 28, are expected.
  ASSERT_TRUE(client().waitForQueued(kThreads * kPerThread, kWaitSeconds));
  client().dispatchResponses();
  EXPECT_EQ(tags.size(), static_cast<size_t>(kThreads * (kPerThread - 1)));
  for (std::thread::id id : callbackThreads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(client().inFlight(), 0u);
}

TEST_F(HttpClientTest, CallbackMaySendAgainAndItsRequestWaitsForALaterDispatch) {
  std::vector<std::string> order;
  HttpRequest first = get(url("/bytes"), "first");
  first.callback = [&](const HttpResponse&) {
    order.push_back("first");
    HttpRequest second = get(url("/bytes"), "second");
    second.callback = [&](const HttpResponse& response) { order.push_back(response.tag); };
    client().send(std::move(second));
  };
  client().send(std::move(first));

  ASSERT_TRUE(client().waitForQueued(1, kWaitSeconds));
  client().dispatchResponses();
  // The second request is already sent but has not been delivered, whether or not its response has
  // arrived, so it is the one still counted in flight. Delivering it in the same dispatch would
  // let a callback that keeps sending hold the caller in the loop.
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_EQ(client().inFlight(), 1u);

  ASSERT_TRUE(client().waitForQueued(1, kWaitSeconds));
  client().dispatchResponses();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(client().inFlight(), 0u);
}

TEST_F(HttpClientTest, ShutdownDropsPendingWorkAndALaterSendStartsAgain) {
  BareSocket silent(BareSocket::Mode::Silent);
  // Counts the living callbacks: each one holds a share beside the local one, so a count of 1
  // means that both have been destroyed.
  auto guard = std::make_shared<int>(0);
  int calls = 0;
  for (const std::string& target : {silent.url(), url("/bytes")}) {
    HttpRequest request = get(target);
    request.callback = [&calls, guard](const HttpResponse&) { ++calls; };
    client().send(std::move(request));
  }
  // Once one response is queued, shutdown() meets both kinds of pending work: a finished response
  // awaiting dispatch and a transfer still waiting for its server.
  ASSERT_TRUE(client().waitForQueued(1, kWaitSeconds));

  client().shutdown();  // with the default 30 s timeout, only abandoning returns promptly
  EXPECT_EQ(client().inFlight(), 0u);
  EXPECT_EQ(guard.use_count(), 1) << "dropped callbacks are destroyed by shutdown()";
  client().dispatchResponses();
  EXPECT_EQ(calls, 0);

  EXPECT_TRUE(fetch(get(url("/bytes"))).succeed);
}

// A worker thread that was handed a request before a shutdown may send it after: the callback
// holds what the shutdown's caller let go, so it must never run, nor start a network thread.
TEST_F(HttpClientTest, RequestMadeBeforeShutdownIsRefusedWhenSentFromAnotherThread) {
  auto guard = std::make_shared<int>(0);
  int calls = 0;
  HttpRequest late = get(url("/bytes"), "late");
  late.callback = [&calls, guard](const HttpResponse&) { ++calls; };
  // Has to come after the request is constructed and before it is sent. The request at the end of
  // the test is made after the shutdown and goes through, so it is the time of making that
  // decides, not the time of sending.
  client().shutdown();
  ASSERT_FALSE(client().networkThreadRunning());

  testing_support::LogCapture log;
  std::thread sender([&late] { HttpClient::instance().send(std::move(late)); });
  sender.join();
  EXPECT_FALSE(client().networkThreadRunning()) << "a refused send starts nothing";
  EXPECT_EQ(client().inFlight(), 0u);
  EXPECT_TRUE(log.contains("refused")) << "one line says why";
  EXPECT_EQ(guard.use_count(), 2) << "the callback is kept for the dispatching thread";

  client().dispatchResponses();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(guard.use_count(), 1) << "and destroyed there, unrun";
  EXPECT_TRUE(fetch(get(url("/bytes"))).succeed) << "a request made after the shutdown goes";
}

// Runs this one test again in a new process of this binary, through the emulator the suites
// run under when there is one (qemu-user cannot start a foreign binary by itself, as a death
// test would), with `marker` set in its environment; answers how it ended.
int runSelfAgain(const char* marker, double timeoutSeconds) {
  char exe[4096] = {};
  // readlink() writes no terminating zero. Reading one byte less than the buffer holds leaves the
  // last zero of the initialiser in place.
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return -1;
  const std::string filter = std::string("--gtest_filter=") +
                             ::testing::UnitTest::GetInstance()->current_test_suite()->name() +
                             "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::vector<std::string> args;
  if (const char* emulator = std::getenv("OPPOSITES_EMULATOR")) args.push_back(emulator);
  args.push_back(exe);
  args.push_back(filter);
  // The pointers lead into the strings of args, so args must be complete first: a later push_back
  // could move the strings and leave the pointers dangling. The same goes for the environment
  // below.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> environment = {std::string(marker) + "=1"};
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t child = 0;
  // posix_spawn() does not search PATH, so an emulator has to be given as a path. With one,
  // argv[0] is the emulator and this binary becomes its first argument.
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  // With WNOHANG the call gives 0 while the child is still running, which allows a deadline that a
  // blocking wait would not.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // The second wait blocks until the killed child is reaped and stores signal 9 in the status,
      // which the caller's message refers to.
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status;
}

TEST_F(HttpClientTest, ProcessExitsCleanlyWithTransfersInFlight) {
  constexpr const char* kChild = "OPPOSITES_EXIT_WITH_TRANSFERS";
  if (std::getenv(kChild)) {
    BareSocket silent(BareSocket::Mode::Silent);
    auto guard = std::make_shared<int>(0);
    HttpRequest stuck = get(silent.url());
    stuck.callback = [guard](const HttpResponse&) {};
    client().send(std::move(stuck));
    HttpRequest done = get(url("/bytes"));
    done.callback = [guard](const HttpResponse&) {};
    client().send(std::move(done));
    client().waitForQueued(1, kWaitSeconds);
    // std::exit() runs static destructors but neither unwinds this function nor reaches
    // TearDown(). The client therefore meets the end of the process with one transfer open and one
    // response undelivered.
    std::exit(0);
  }
  const int status = runSelfAgain(kChild, 60);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                 << " (9: it hung and was killed)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
