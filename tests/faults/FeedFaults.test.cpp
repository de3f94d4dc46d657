// The recommendation feed and the more-apps catalogue against a service that misbehaves: an
// answer that breaks off, stalls, leads elsewhere or is too big writes neither "recommendlist"
// nor "RecommendImg.jpg" and leaves the stored decision as it was; a good list with a broken
// picture writes the list only; a broken icon never lands in the icon cache.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/plugins/ads/PublicADS.h"
#include "Classes/plugins/ads/ServiceAddresses.h"
#include "Classes/plugins/ads/VXHttpSingleton.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/net/HttpClient.h"
#include "tests/faults/MisbehavingServer.h"
#include "tests/support/StageHarness.h"

namespace {

using fault_testing::Connection;
using fault_testing::head;
using fault_testing::MisbehavingServer;
using namespace std::chrono_literals;

// Plays a table of broken HTTP answers against the feed and the catalogue, using a local server
// whose handler each test supplies. A handler reads the request, then either sends a good answer
// or passes the connection to the current table entry. The tests wait for each answer to be queued
// and step a frame to have it handled, then look at which files exist. The feed, the catalogue and
// the HTTP client are shared objects, so they are torn down between cases or tests.
constexpr const char* kListPath = "/api/app/resourcelist_ng.json?";
// Well above the limits SetUp gives the client, so a stalled answer fails by timeout first and
// only a real hang uses this up.
constexpr double kHangSeconds = 8;

// The single entry has displayOrder 1, the order fetch() asks for. The address is joined in
// unescaped, so it must hold no quotes or backslashes.
std::string listNaming(const std::string& pictureUrl) {
  return "{\"data\":{\"resourceList\":[{\"displayOrder\":1,\"original\":\"" + pictureUrl +
         "\",\"action\":\"https://example.invalid/app.apk\",\"title\":\"Colours\","
         "\"subtitle\":\"com.example.colours\"}]}}";
}

void answer(Connection& c, const std::string& body, const std::string& type) {
  c.send(head("HTTP/1.1 200 OK",
              {"Content-Length: " + std::to_string(body.size()), "Content-Type: " + type}) +
         body);
}

// How the service answers the list, or the picture once the list was good.
struct Misbehaviour {
  const char* label;
  // Called after the request has been read. The body is what a good answer would have carried, and
  // some entries ignore it.
  std::function<void(Connection&, const std::string& body)> breakOff;
};

const Misbehaviour kMisbehaviours[] = {
    {"truncated",
     [](Connection& c, const std::string& body) {
       // The head promises 50 bytes more than follow: a 3000-byte picture is announced as 3050.
       c.send(head("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(body.size() + 50)}) +
              body);
     }},
    {"reset in the middle",
     [](Connection& c, const std::string& body) {
       // The length is true but only half the body goes out, 1500 bytes of a 3000-byte picture,
       // before the reset.
       c.send(head("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(body.size())}) +
              body.substr(0, body.size() / 2));
       c.reset();
     }},
    {"stalled past the timeout",
     [](Connection& c, const std::string& body) {
       // The head is correct and comes at once, so only the pace of the body is at fault.
       c.send(head("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(body.size())}));
       c.drip(body, 300ms);
     }},
    {"over the cap",
     [](Connection& c, const std::string&) {
       // 64 KiB against the 16 KiB cap. With no Content-Length, the client cannot refuse it from
       // the head and has to count bytes as they arrive.
       c.send(head("HTTP/1.1 200 OK", {"Connection: close"}) + std::string(64 * 1024, ' '));
     }},
    {"redirected to a file",
     [](Connection& c, const std::string&) {
       // A client that followed this would take a local file for the service's answer.
       c.send(head("HTTP/1.1 302 Found", {"Location: file:///etc/passwd", "Content-Length: 0"}));
     }},
};

class FeedFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::HttpClient::instance().setTimeouts(1, 2);
    // Large enough for the lists and the 3000-byte pictures, so only the entry made to exceed it
    // does.
    engine::HttpClient::instance().setMaxBodyBytes(16 * 1024);
  }
  // Runs before the stage member is destroyed, so the feed and the client are gone while the
  // engine is still up.
  void TearDown() override {
    PublicADS::purgeSharedPublicADS();
    engine::HttpClient::instance().shutdown();
  }

  // Launches the feed against `root` and lets the list's answer, and the picture's when there is
  // one, arrive.
  void fetch(const std::string& root, int answers) {
    PublicADS* feed = PublicADS::sharedPublicADS();
    feed->setAdsUrl((root + kListPath).c_str());
    feed->setRequestData(335, "bigandsmall", 1, 5, -1);
    feed->setDisplayOrder(1);
    // A failed ASSERT here leaves only fetch(); the calling test carries on to its own checks.
    ASSERT_EQ(feed->getAds(), 0);
    for (int i = 0; i < answers; ++i) {
      // Waits for one answer at a time, because the picture's address is known only after a frame
      // has handled the list.
      ASSERT_TRUE(engine::HttpClient::instance().waitForQueued(1, kHangSeconds)) << "a hang";
      stage.frame();
    }
  }

  bool written(const char* name) const {
    return std::filesystem::exists(stage.writablePath() + name);
  }

  testing_support::StageHarness stage;
};

TEST_F(FeedFaultsTest, AListThatFailsWritesNothing) {
  for (const Misbehaviour& m : kMisbehaviours) {
    SCOPED_TRACE(m.label);
    MisbehavingServer service([&m](Connection& c) {
      c.readRequestHead();
      m.breakOff(c, listNaming("http://127.0.0.1:9/picture.jpg"));
    });
    fetch(service.url(""), 1);
    EXPECT_FALSE(written(PublicADS::kListFile));
    EXPECT_FALSE(written(PublicADS::kImageFile));
    EXPECT_FALSE(std::filesystem::exists(stage.writablePath() + engine::Settings::kFileName))
        << "the stored decision is left alone";
    // Purged in the loop, so the next case does not carry on with this one's feed.
    PublicADS::purgeSharedPublicADS();
  }
}

TEST_F(FeedFaultsTest, APictureThatFailsIsNotWrittenThoughItsListIs) {
  const std::string picture(3000, 'j');
  for (const Misbehaviour& m : kMisbehaviours) {
    SCOPED_TRACE(m.label);
    // Declared before the server because the handler captures it by reference. It is filled in
    // once the server has an address, which must happen before any request is made.
    std::string root;
    MisbehavingServer service([&](Connection& c) {
      const std::string request = c.readRequestHead();
      // The list is requested by POST; any other request here is taken to be for the picture.
      if (request.rfind("POST", 0) == 0) {
        answer(c, listNaming(root + "/picture.jpg"), "application/json");
      } else {
        m.breakOff(c, picture);
      }
    });
    root = service.url("");
    fetch(root, 2);
    EXPECT_TRUE(written(PublicADS::kListFile));
    EXPECT_FALSE(written(PublicADS::kImageFile)) << "a picture that failed is never saved";
    // Removed so that the next case's check proves a write of its own.
    std::filesystem::remove(stage.writablePath() + PublicADS::kListFile);
    PublicADS::purgeSharedPublicADS();
  }
}

std::string catalogueNaming(const std::string& iconUrl) {
  return "{\"code\":\"0\",\"obj\":{\"7:\u65b0\u54c1\u4e0a\u7ebf\":[{\"image_path\":\"" + iconUrl +
         "\"}]}}";
}

TEST_F(FeedFaultsTest, ACatalogueIconThatFailsIsNotCached) {
  const char* const previous = std::getenv(service_addresses::kRootVariable);
  // Copied now because setenv in the loop may invalidate the pointer getenv returned.
  const std::string saved = previous ? previous : "";
  stage.host().setBooleanResult("isNetWorkOk", true);
  for (const Misbehaviour& m : kMisbehaviours) {
    SCOPED_TRACE(m.label);
    std::string root;
    MisbehavingServer service([&](Connection& c) {
      const std::string request = c.readRequestHead();
      if (request.find("/goods/goodsinfo") != std::string::npos) {
        answer(c, catalogueNaming(root + "/icons/a.png"), "application/json");
      } else {
        m.breakOff(c, std::string(3000, 'p'));
      }
    });
    root = service.url("");
    // Must be set before getInstance(), as nothing else here gives the catalogue the server's
    // address. Each case has a new server, hence a new address and a new instance.
    setenv(service_addresses::kRootVariable, root.c_str(), 1);
    VXHttpSingleton* catalogue = VXHttpSingleton::getInstance();
    // Two answers: the catalogue itself, then the one icon it names.
    for (int answers = 0; answers < 2; ++answers) {
      ASSERT_TRUE(engine::HttpClient::instance().waitForQueued(1, kHangSeconds)) << "a hang";
      stage.frame();
    }
    EXPECT_TRUE(catalogue->getIconsArray().empty());
    const std::string cache = stage.writablePath() + VXHttpSingleton::kCacheFolder;
    // is_empty throws if the folder does not exist, so this also needs the catalogue to have
    // created it.
    EXPECT_TRUE(std::filesystem::is_empty(cache)) << "nothing torn lands in the icon cache";
    VXHttpSingleton::destroyInstanceForTesting();
  }
  setenv(service_addresses::kRootVariable, saved.c_str(), 1);
}

}  // namespace
