// The HTTP client against servers that misbehave: every answer that breaks off, lies, stalls or
// leads elsewhere ends as one failed response, within its timeouts, carrying no body that a
// caller could save as if it were whole.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "tests/faults/MisbehavingServer.h"
#include "tests/faults/SelfSignedServer.h"
#include "tests/support/FetchOne.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using fault_testing::Connection;
using fault_testing::head;
using fault_testing::MisbehavingServer;
using namespace std::chrono_literals;

// The connect limit is the shorter of the two. A server that accepts and then goes silent has
// already met it, so only the total limit can end that request.
constexpr long kConnectSeconds = 1;
constexpr long kTotalSeconds = 2;
// Long enough for any timeout above to have fired; a response later than this is a hang.
constexpr double kHangSeconds = kTotalSeconds + 5;
// Bytes of body, not of head. The broken answers that announce 1000 bytes or fewer stay well under
// it, so they must fail for being incomplete and not for their size.
constexpr size_t kCap = 4096;

// Gives each test the same small limits on the shared client and puts wider ones back afterwards,
// so a test that needs other limits sets them in its own body.
class HttpFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // instance() is one client for the whole process, so these limits hold for every request until
    // something sets them again.
    HttpClient::instance().setTimeouts(kConnectSeconds, kTotalSeconds);
    HttpClient::instance().setMaxBodyBytes(kCap);
  }
  // Runs after a failed assertion too, so the two-second limit and the 4096-byte cap do not leak
  // into later tests of the same process. The body cap goes back to 8u << 20, which is 8388608
  // bytes.
  void TearDown() override {
    HttpClient::instance().shutdown();
    HttpClient::instance().setTimeouts(10, 30);
    HttpClient::instance().setMaxBodyBytes(8u << 20);
  }

  // Sends one request and waits for its response, for at most kHangSeconds (2 + 5 = 7). An empty
  // acceptedTypes places no demand on the Content-Type. The wait suits the fixture's limits only:
  // a test that raises them has to call fetchOne with a longer one.
  HttpResponse get(const std::string& url, std::vector<std::string> acceptedTypes = {}) {
    HttpRequest request;
    request.url = url;
    request.tag = "RecommendImg.jpg";
    request.acceptedTypes = std::move(acceptedTypes);
    return testing_support::fetchOne(std::move(request), kHangSeconds);
  }
};

// Where a head announces 1000 bytes, these 100 leave 900 missing. The whole-answer test announces
// exactly 100.
const std::string kPart(100, 'p');

TEST_F(HttpFaultsTest, AnswersThatBreakOffOrStallFailWithinTheirTimeoutsAndCarryNoBody) {
  struct Case {
    const char* label;
    MisbehavingServer::Script script;
  };
  // Each label doubles as the request's tag and as the key in the response map, so labels must
  // differ: two alike would share one entry.
  const Case kCases[] = {
      {"closes at once", [](Connection&) {}},
      {"truncated body",
       [](Connection& c) {
         // Reading the request first makes the close at the script's end an orderly one. Unread
         // bytes would turn it into a reset, which is a case of its own below.
         c.readRequestHead();
         c.send(head("HTTP/1.1 200 OK", {"Content-Length: 1000"}) + kPart);
       }},
      {"closed in the middle of a chunked body",
       [](Connection& c) {
         c.readRequestHead();
         // Chunk sizes are hexadecimal: 64 is 100, the length of kPart. The chunk itself is
         // therefore complete, and what is missing is the zero-length chunk that ends the body.
         c.send(head("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}) + "64\r\n" + kPart +
                "\r\n");
       }},
      {"reset in the middle of the body",
       [](Connection& c) {
         c.readRequestHead();
         c.send(head("HTTP/1.1 200 OK", {"Content-Length: 1000"}) + kPart);
         // The connection is already given up here, so the close that follows every script finds
         // nothing left to do.
         c.reset();
       }},
      {"head without the body it announces",
       [](Connection& c) {
         c.readRequestHead();
         c.send(head("HTTP/1.1 200 OK", {"Content-Length: 10"}));
       }},
      {"accepts and never reads", [](Connection& c) { c.hang(); }},
      {"reads and never answers",
       [](Connection& c) {
         c.readRequestHead();
         c.hang();
       }},
      {"drips its head",
       [](Connection& c) {
         c.readRequestHead();
         // The head and body come to 42 bytes, so at 300 ms each they need over 12 seconds.
         // Something arrives all the time, so a limit on silence alone would not fire; the
         // two-second total has to.
         c.drip(head("HTTP/1.1 200 OK", {"Content-Length: 4"}) + "body", 300ms);
       }},
      {"drips its body",
       [](Connection& c) {
         c.readRequestHead();
         c.send(head("HTTP/1.1 200 OK", {"Content-Length: 1000"}));
         // At 200 ms a byte the whole body would take about 200 seconds, though the head arrived
         // at once.
         c.drip(std::string(1000, 'd'), 200ms);
       }},
      {"body over the cap, announced",
       [](Connection& c) {
         c.readRequestHead();
         // Only 100 bytes follow the announcement and then the line goes quiet, so the cap is
         // never reached by bytes received. The request may end by the announced length or by the
         // total limit, and either way must hand on nothing.
         c.send(head("HTTP/1.1 200 OK", {"Content-Length: 1000000000"}) + kPart);
         c.hang();
       }},
      {"body over the cap, not announced",
       [](Connection& c) {
         c.readRequestHead();
         // Without a Content-Length the body ends where the connection does, so the size shows
         // only as bytes arrive. At 4097 bytes it is one over the cap, the smallest body that must
         // be refused.
         c.send(head("HTTP/1.1 200 OK", {"Connection: close"}) + std::string(kCap + 1, 'o'));
       }},
      {"not HTTP at all",
       [](Connection& c) {
         c.readRequestHead();
         c.send("SSH-2.0-OpenSSH\r\n");
       }},
  };
  // All at once, each from a server of its own: the slow ones must not hold up the others.
  std::vector<std::unique_ptr<MisbehavingServer>> servers;
  // Keyed by tag, because the answers arrive in no fixed order: those that break off come long
  // before those that stall.
  std::map<std::string, HttpResponse> responses;
  for (const Case& c : kCases) {
    // Held by pointer because a server can be neither copied nor moved, and its threads keep using
    // its address while the vector grows.
    servers.push_back(std::make_unique<MisbehavingServer>(c.script));
    HttpRequest request;
    request.url = servers.back()->url("/picture.jpg");
    request.tag = c.label;
    // Captures the map by reference, so the map has to outlive the dispatch below, which is what
    // fills it before the checks read it.
    request.callback = [&responses](const HttpResponse& response) {
      responses[response.tag] = response;
    };
    HttpClient::instance().send(std::move(request));
  }
  // Waits for all twelve answers together. They run side by side, so the single seven-second
  // allowance covers the set and is not multiplied by the number of cases.
  ASSERT_TRUE(HttpClient::instance().waitForQueued(std::size(kCases), kHangSeconds))
      << "an answer did not end within its timeouts: a hang";
  HttpClient::instance().dispatchResponses();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    // Must come before the lookup below: operator[] would quietly insert an empty response for a
    // label that never got an answer.
    ASSERT_EQ(responses.count(c.label), 1u);
    const HttpResponse& response = responses[c.label];
    EXPECT_FALSE(response.succeed);
    EXPECT_TRUE(response.body.empty()) << response.body.size() << " bytes handed on";
    // A failure also has to say why, since the body is empty in every case here.
    EXPECT_NE(response.errorBuffer, "");
  }
}

// The counterpart to the failures above: a client that refused everything would pass those tests
// but not this one.
TEST_F(HttpFaultsTest, AWholeAnswerWithinTheCapStillSucceeds) {
  MisbehavingServer server([](Connection& c) {
    c.readRequestHead();
    c.send(head("HTTP/1.1 200 OK", {"Content-Length: 100", "Content-Type: image/jpeg"}) + kPart);
  });
  const HttpResponse response = get(server.url());
  EXPECT_TRUE(response.succeed) << response.errorBuffer;
  EXPECT_EQ(std::string(response.body.begin(), response.body.end()), kPart);
  EXPECT_EQ(response.contentType, "image/jpeg");
}

TEST_F(HttpFaultsTest, RedirectsAreFollowedOnlyToHttpAndHttps) {
  struct Case {
    std::string location;
    bool succeed;
  };
  // Declared before the table because its first row needs this server's port, and kept alive
  // through the loop to answer the one redirect that is followed.
  MisbehavingServer target([](Connection& c) {
    c.readRequestHead();
    c.send(head("HTTP/1.1 200 OK", {"Content-Length: 2"}) + "ok");
  });
  const Case kCases[] = {
      {target.url("/ok"), true},        {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/", false},      {"gopher://127.0.0.1/", false},
      {"dict://127.0.0.1/", false},     {"ldap://127.0.0.1/", false},
      {"telnet://127.0.0.1/", false},   {"tftp://127.0.0.1/x", false},
      {"smb://127.0.0.1/share", false}, {"scp://127.0.0.1/etc/passwd", false},
      {"imap://127.0.0.1/", false},     {"smtp://127.0.0.1/", false},
      {"rtsp://127.0.0.1/", false},     {"mqtt://127.0.0.1/", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.location);
    // A fresh server for each row. Its script refers to the row itself, which is fine because the
    // server is destroyed, and its threads joined, before the loop moves on.
    MisbehavingServer redirecting([&c](Connection& conn) {
      conn.readRequestHead();
      conn.send(head("HTTP/1.1 302 Found", {"Location: " + c.location, "Content-Length: 0"}));
    });
    const HttpResponse response = get(redirecting.url());
    EXPECT_EQ(response.succeed, c.succeed) << response.errorBuffer;
    if (!c.succeed) {
      EXPECT_TRUE(response.body.empty());
    }
  }
}

TEST_F(HttpFaultsTest, AnAnswerOfAnotherTypeThanAskedForFailsAndIsNotHandedOn) {
  struct Case {
    const char* label;
    std::vector<std::string> accepted;
    std::string contentTypeHeader;  // empty: no header
    bool succeed;
  };
  // An entry ending in a slash stands for a whole family, so image/ takes image/jpeg. A full type
  // must match to its end: application/jsonp begins with application/json and still fails. Letter
  // case and anything after a semicolon make no difference.
  const Case kCases[] = {
      {"a picture, as asked", {"image/"}, "Content-Type: image/jpeg", true},
      {"type in capitals, with parameters", {"image/"}, "Content-Type: IMAGE/PNG; q=1", true},
      {"a portal's page for a picture", {"image/"}, "Content-Type: text/html", false},
      {"no type for a picture", {"image/"}, "", false},
      {"exact type", {"application/json"}, "Content-Type: application/json; charset=utf-8", true},
      {"near miss of an exact type",
       {"application/json"},
       "Content-Type: application/jsonp",
       false},
      {"one of several", {"application/json", "text/plain"}, "Content-Type: text/plain", true},
      {"nothing asked: anything goes", {}, "Content-Type: text/html", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    MisbehavingServer server([&c](Connection& conn) {
      conn.readRequestHead();
      std::vector<std::string> headers{"Content-Length: 5"};
      if (!c.contentTypeHeader.empty()) headers.push_back(c.contentTypeHeader);
      // Five bytes, just as announced, so the transfer itself is complete and only the type can
      // make it fail.
      conn.send(head("HTTP/1.1 200 OK", headers) + "<html");
    });
    const HttpResponse response = get(server.url(), c.accepted);
    EXPECT_EQ(response.succeed, c.succeed) << response.errorBuffer;
    EXPECT_EQ(response.body.empty(), !c.succeed);
    if (!c.succeed) {
      // Pins down the reason, so that a timeout or a broken transfer cannot pass for a refused
      // type.
      EXPECT_NE(response.errorBuffer.find("content type"), std::string::npos);
    }
  }
}

// libcurl itself, trusting exactly the given certificate: shows the server and its name are
// sound, so the client's refusal below comes from checking who signed.
bool fetchTrusting(const std::string& url, const std::string& certificatePem) {
  CURL* easy = curl_easy_init();
  // The blob's data pointer is not const, hence the cast. CURL_BLOB_COPY makes libcurl keep its
  // own copy, so the string need not outlive the setopt call.
  curl_blob trusted{const_cast<char*>(certificatePem.data()), certificatePem.size(),
                    CURL_BLOB_COPY};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &trusted);
  // Discards the body, which libcurl would otherwise print to standard output. Returning the full
  // size reports it as consumed; any other count would fail the transfer. The plus sign turns the
  // lambda into a plain function pointer, which a variadic call needs.
  curl_easy_setopt(
      easy, CURLOPT_WRITEFUNCTION,
      +[](char*, size_t size, size_t count, void*) { return size * count; });
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
  const CURLcode result = curl_easy_perform(easy);
  curl_easy_cleanup(easy);
  return result == CURLE_OK;
}

TEST_F(HttpFaultsTest, HttpsToASelfSignedServerIsRefusedBeforeAnyRequestIsSent) {
  fault_testing::SelfSignedServer server;
  // The handshake is the point here, not the time limits: under an emulator a loaded machine's
  // handshake alone can outlast the one-second connect limit the fixture sets.
  HttpClient::instance().setTimeouts(15, 30);
  // Built by hand and not through get(), whose seven-second wait is shorter than the limits just
  // set; 45 leaves 15 seconds beyond the total of 30.
  HttpRequest request;
  request.url = server.url();
  request.tag = "RecommendImg.jpg";
  const HttpResponse response = testing_support::fetchOne(std::move(request), 45);
  EXPECT_FALSE(response.succeed);
  EXPECT_TRUE(response.body.empty());
  EXPECT_NE(response.errorBuffer.find("certificate"), std::string::npos) << response.errorBuffer;
  // The handler counts the requests it answers, so zero shows that the client gave up during the
  // handshake and sent no request that was served.
  EXPECT_EQ(server.requestsServed(), 0);

  // Runs after the refusal so that the counter tells the two fetches apart: 0 before, 1 after. If
  // this fetch failed, the refusal above would prove nothing about the signer.
  ASSERT_TRUE(fetchTrusting(server.url(), server.certificatePem()));
  EXPECT_EQ(server.requestsServed(), 1);
}

// What the recommendation feed and the catalogue write from such answers: FeedFaults.test.cpp.

}  // namespace
