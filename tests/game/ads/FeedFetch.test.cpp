// The list request at launch and what each kind of answer leaves behind: the list file, the
// picture requests and the stored "adsisshow".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/plugins/ads/ADS.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "engine/data/Settings.h"
#include "engine/net/HttpClient.h"
#include "tests/game/ads/FeedStage.h"

namespace ads_testing {
namespace {

// withRoot() puts the address of the test's service in place of "{service}", as its port is known
// only at run time.
const std::string kPicture = "{service}/pictures/first.jpg";
const std::string kSecondPicture = "{service}/pictures/second.jpg";
const std::string kOneRecord =
    listJson(recordJson(1, kPicture, "https://get.example/one", "One", "com.vexmora.one"));

// For tests that launch the whole application, which also starts the opening movie.
class LaunchFeedTest : public FeedStage {
 protected:
  ~LaunchFeedTest() override {
    // Ends the movie that the launch began, even when an assertion stopped the test early. This
    // runs before the base class takes the stage down. The player may be null if none was made.
    if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
  }
};

TEST_F(LaunchFeedTest, LaunchPostsTheBodyFromAWorkerAndDoesNotWaitForTheAnswer) {
  scriptList(kOneRecord);
  // Held before the launch, so the answer cannot slip in before the checks that expect none.
  service.hold(kListPath);  // the service answers only when the test lets it
  ServiceRootOverride root(service.root());
  {
    // The inner block sets the application's lifetime: its end is what releases the feed, as the
    // last check needs.
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(stage.host().callsNamed("sendMSG_PlayVedio").size(), 1u);
    EXPECT_TRUE(
        stage.logs().contains("###ads _requestdata : " + std::string(kLaunchBody) + " ###"));
    EXPECT_TRUE(stage.logs().contains("PublicADS.cpp(117)-getAds_thread_start:\n"));

    // The request comes from a worker, so it may not have arrived when the launch returns. Without
    // this wait the at(0) below could find nothing.
    ASSERT_TRUE(service.waitForRequests(kListPath, 1));
    const ReceivedRequest request = service.requestsOf(kListPath).at(0);
    EXPECT_EQ(request.method, "POST");
    // The address ends in "?" but the parameters travel in the body, so nothing follows it.
    EXPECT_EQ(request.target, std::string(kListPath) + "?");
    EXPECT_EQ(request.body, kLaunchBody);
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    stage.advance(0.5);  // frames go on while the service thinks
    // No list after half a second of frames: the launch finished and the stage ran on while the
    // answer was still out.
    EXPECT_FALSE(writableFile(PublicADS::kListFile).has_value());

    service.release();
    deliver(1);
    EXPECT_TRUE(stage.logs().contains("getRequestData = " + std::string(kLaunchBody)));
    EXPECT_TRUE(stage.logs().contains("recommendlist completed"));
    EXPECT_EQ(writableFile(PublicADS::kListFile), withRoot(kOneRecord));
  }
  // The launch had set an address, so an empty one shows that this is a new instance.
  EXPECT_STREQ(PublicADS::sharedPublicADS()->getAdsURL(), "")
      << "the application object released the feed; the next use makes a new one";
}

// The stored setting is flushed first and read back from the disk with true as the default. It
// reads false only if the failed request left it alone.
TEST_F(LaunchFeedTest, OfflineLaunchKeepsTheSettingAndWritesNothing) {
  engine::Settings::instance().setBool(PublicADS::kShowSetting, false);
  engine::Settings::instance().flush();
  // Nothing listens on this local port, so the connection is refused at once and the test needs no
  // outside network.
  ServiceRootOverride closedPort("http://127.0.0.1:9");
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  deliver(1);
  EXPECT_TRUE(stage.logs().contains("response failed"));
  EXPECT_TRUE(stage.logs().contains("error buffer: "));
  EXPECT_FALSE(writableFile(PublicADS::kListFile).has_value());
  engine::Settings::instance().reloadForTesting();
  EXPECT_FALSE(engine::Settings::instance().getBool(PublicADS::kShowSetting, true));
}

// One answer of the list service and what it must leave behind. The setting is stored false
// beforehand, so "kept" and "written" can be told apart by the decision's log line.
struct ListCase {
  const char* name;
  int status;
  std::string body;
  size_t pictureRequests;
  bool listSaved;
  // Null also means that the stored setting must still be false after a reload.
  const char* decision;  // the "setShowAds" line, or null when no decision is made
  const char* logLine;   // a line that must be there, or null
};

// What counts is a record whose displayOrder is the number 1. With one, the list is saved and a
// decision made even if no picture can be fetched, as in NoOriginal. With none, nothing is saved:
// OrderAsText holds the text "1", which does not match. A package that is not text is treated like
// a missing one, so PackageNotText decides 0. The deeply nested body must be turned down without
// exhausting the stack, and the one with format signs must reach the log unchanged.
const ListCase kListCases[] = {
    {"OneRecord", 200, kOneRecord, 1, true, "isshow:1", nullptr},
    {"TwoRecords", 200,
     listJson(recordJson(1, kPicture, "a", "A", "com.a") + "," +
              recordJson(1, kSecondPicture, "b", "B", "com.b")),
     2, true, "isshow:1", nullptr},
    {"NoRecordOfTheOrder", 200,
     listJson(recordJson(2, kPicture, "a", "A", "com.a") + "," +
              recordJson(0, kPicture, "b", "B", "com.b")),
     0, false, nullptr, "json reader get serverArray"},
    {"EmptyList", 200, listJson(""), 0, false, nullptr, nullptr},
    {"NoOriginal", 200,
     listJson(R"({"displayOrder":1,"action":"a","title":"A","subtitle":"com.a"})"), 0, true,
     "isshow:1", nullptr},
    {"OriginalNotText", 200,
     listJson(R"({"displayOrder":1,"original":7,"action":"a","title":"A","subtitle":"com.a"})"), 0,
     true, "isshow:1", nullptr},
    {"OrderAsText", 200,
     listJson(R"({"displayOrder":"1","original":"{service}/pictures/first.jpg"})"), 0, false,
     nullptr, nullptr},
    {"OrderAsObject", 200, listJson(R"({"displayOrder":{"n":1},"original":"x"})"), 0, false,
     nullptr, nullptr},
    {"PackageNotText", 200,
     listJson(R"({"displayOrder":1,"original":"{service}/pictures/first.jpg","subtitle":{"p":1}})"),
     1, true, "isshow:0", nullptr},
    {"RecordsNotObjects", 200, listJson(R"(1,"two",[3],null)"), 0, false, nullptr, nullptr},
    {"RootIsArray", 200, R"([{"data":{"resourceList":[]}}])", 0, false, nullptr, nullptr},
    {"DataIsArray", 200, R"({"data":[{"resourceList":[]}]})", 0, false, nullptr, nullptr},
    {"ListIsObject", 200, R"({"data":{"resourceList":{"displayOrder":1}}})", 0, false, nullptr,
     nullptr},
    {"NotJson", 200, "<html>busy</html>", 0, false, nullptr, "receiveData = <html>busy</html>"},
    {"Nested100000Deep", 200, std::string(100000, '[') + std::string(100000, ']'), 0, false,
     nullptr, nullptr},
    {"EmptyBody", 200, "", 0, false, nullptr, "ResponseData is null"},
    {"ServerError", 500, kOneRecord, 0, false, nullptr, "response failed"},
    {"FormatInBody", 200, "%s%s%n%s", 0, false, nullptr, "receiveData = %s%s%n%s"},
};

void PrintTo(const ListCase& c, std::ostream* out) {
  *out << c.name;
}

// Runs each row above through the same steps on a stage of its own.
class ListAnswerTest : public FeedStage, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListAnswerTest, LeavesTheFilesRequestsAndSettingItShould) {
  const ListCase& c = GetParam();
  scriptList(c.body);
  // Scripts the list's address again with the case's status, so ServerError sends a perfectly good
  // list under a 500 and must still be ignored.
  service.script(kListPath, Reply{c.status, withRoot(c.body)});
  engine::Settings::instance().setBool(PublicADS::kShowSetting, false);
  engine::Settings::instance().flush();

  fetchList();
  // Checked before any picture is delivered: the requests start while the list's answer is
  // handled.
  EXPECT_EQ(engine::HttpClient::instance().inFlight(), c.pictureRequests);
  if (c.pictureRequests > 0) deliver(c.pictureRequests);
  EXPECT_EQ(service.requestsOf("/pictures/").size(), c.pictureRequests);
  for (const ReceivedRequest& picture : service.requestsOf("/pictures/")) {
    EXPECT_EQ(picture.method, "GET");
  }

  std::optional<std::string> saved = writableFile(PublicADS::kListFile);
  EXPECT_EQ(saved.has_value(), c.listSaved);
  if (c.listSaved) {
    EXPECT_EQ(*saved, withRoot(c.body)) << "saved exactly as received";
  }
  // The start of the line alone tells whether a decision was made; its value is compared below.
  const bool decided = stage.logs().contains("################setShowAds  isshow:");
  EXPECT_EQ(decided, c.decision != nullptr);
  if (c.decision) {
    EXPECT_TRUE(stage.logs().contains(std::string("################setShowAds  ") + c.decision));
  } else {
    // Reads from the disk, with true as the default, so neither a changed nor a lost value can
    // pass.
    engine::Settings::instance().reloadForTesting();
    EXPECT_FALSE(engine::Settings::instance().getBool(PublicADS::kShowSetting, true))
        << "the old value stays";
  }
  if (c.logLine) {
    EXPECT_TRUE(stage.logs().contains(c.logLine)) << c.logLine;
  }
  // In these cases every picture that is asked for also arrives, so one request is enough to make
  // the feed ready.
  EXPECT_EQ(feed()->isImageReady(), c.pictureRequests > 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ListAnswerTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedStage, ARefusedConnectionIsLoggedAndLeavesNothing) {
  feed();
  PublicADS::sharedPublicADS()->setAdsUrl("http://127.0.0.1:9/api/app/resourcelist_ng.json?");
  // Zero means that the request was started, not that it worked. The refusal shows up later, when
  // the answer is delivered.
  ASSERT_EQ(PublicADS::sharedPublicADS()->getAds(), 0);
  deliver(1);
  EXPECT_TRUE(stage.logs().contains("response failed"));
  EXPECT_EQ(engine::HttpClient::instance().inFlight(), 0u);
  EXPECT_FALSE(writableFile(PublicADS::kListFile).has_value());
}

// The middle record has order 3 and is passed over, which leaves two pictures for one file. Which
// of them stays depends on the order of their answers, but the texts come from the stored list and
// so are settled by its order.
TEST_F(FeedStage, TwoRecordsSendTwoPicturesIntoOneFileAndTheLaterTextsWin) {
  const std::string body = listJson(
      recordJson(1, kPicture, "https://get.example/a", "Apple", "com.vexmora.apple") + "," +
      recordJson(3, kPicture, "https://get.example/x", "Other", "com.vexmora.other") + "," +
      recordJson(1, kSecondPicture, "https://get.example/b", "Berry", "com.vexmora.berry"));
  scriptList(body);
  // Different bodies let the file show that it holds one whole picture and not a mix of both.
  service.script("/pictures/first.jpg", Reply{200, "first picture", "image/jpeg"});
  service.script("/pictures/second.jpg", Reply{200, "second picture", "image/jpeg"});
  fetchList();
  deliver(2);

  const std::optional<std::string> picture = writableFile(PublicADS::kImageFile);
  ASSERT_TRUE(picture.has_value());
  EXPECT_TRUE(*picture == "first picture" || *picture == "second picture") << *picture;
  // One question for each matching record; the record with order 3 causes none.
  EXPECT_EQ(stage.host().callsNamed("isAppInstalled").size(), 2u);

  // Reads the list back from its file. Each matching record overwrites the texts of the one
  // before, so Berry replaces Apple.
  ADS* record = feed()->getLocalAds();
  EXPECT_TRUE(stage.logs().contains("file is exit"));
  EXPECT_EQ(record->action, "https://get.example/b");
  EXPECT_EQ(record->title, "Berry");
  EXPECT_EQ(record->subtitle, "com.vexmora.berry");
  // getLocalAds() has logged too, so the lines checked below must come from the three getters.
  stage.logs().clear();
  EXPECT_EQ(feed()->getAdsAction(), "https://get.example/b");
  EXPECT_EQ(feed()->getAdsTitle(), "Berry");
  EXPECT_EQ(feed()->getAdsSubTitle(), "com.vexmora.berry");
  // The getters go through all matching records and log each, though they return only the last.
  // Titles and packages share the "packagename" wording in the log.
  EXPECT_TRUE(stage.logs().contains("###action = https://get.example/a"));
  EXPECT_TRUE(stage.logs().contains("###action = https://get.example/b"));
  EXPECT_TRUE(stage.logs().contains("###packagename = Apple"));
  EXPECT_TRUE(stage.logs().contains("###packagename = com.vexmora.berry"));
}

// The record keeps "unset" apart from "empty", while the getters turn an unset text into an empty
// one.
TEST_F(FeedStage, WithoutAStoredListTheRecordIsUnsetAndTheTextsEmpty) {
  ADS* record = feed()->getLocalAds();
  EXPECT_FALSE(record->action.has_value());
  EXPECT_FALSE(record->title.has_value());
  EXPECT_FALSE(record->subtitle.has_value());
  EXPECT_EQ(feed()->getAdsAction(), "");
  EXPECT_EQ(feed()->getAdsSubTitle(), "");
  EXPECT_FALSE(stage.logs().contains("file is exit"));
  // Text cut off in the middle still gives a record to read, with nothing set in it.
  ADS* unparsed = feed()->getCurrentAds("{\"data\":");
  EXPECT_FALSE(unparsed->title.has_value());
}

// ---------------------------------------------------------------------------------------------
// The worker and the instance's lifetime

TEST_F(FeedStage, TheInstanceMayGoWhileItsRequestIsInFlight) {
  scriptList(kOneRecord);
  service.hold(kListPath);
  ASSERT_EQ(feed()->getAds(), 0);
  // The service still holds its answer here, so the request outlives the shared instance that made
  // it.
  PublicADS::purgeSharedPublicADS();  // the application object went away
  ASSERT_TRUE(service.waitForRequests(kListPath, 1));
  service.release();
  deliver(1);  // the request kept the old instance alive for its answer
  EXPECT_EQ(writableFile(PublicADS::kListFile), withRoot(kOneRecord));
  // The picture was asked for while the list's answer was handled, so it needs a delivery of its
  // own.
  deliver(1);
  EXPECT_TRUE(writableFile(PublicADS::kImageFile).has_value());
  // The file exists, but readiness went with the old instance.
  EXPECT_FALSE(PublicADS::sharedPublicADS()->isImageReady()) << "a new instance starts afresh";
}

// Purging straight after getAds() leaves the worker little time to start. Eight rounds make it
// likely that at least one purge comes first, and each round must still bring its answer.
TEST_F(FeedStage, TheInstanceMayGoBeforeTheWorkerHasRun) {
  scriptList(kOneRecord);
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(feed()->getAds(), 0);
    PublicADS::purgeSharedPublicADS();
  }
  deliver(8);
  EXPECT_EQ(writableFile(PublicADS::kListFile), withRoot(kOneRecord));
}

// ---------------------------------------------------------------------------------------------
// Buffers

TEST_F(FeedStage, SetUpStartsEmptyWithDisplayOrderOne) {
  // Taken directly and not through feed(), to see the instance before anything is set on it.
  PublicADS* fresh = PublicADS::sharedPublicADS();
  EXPECT_STREQ(fresh->getAdsURL(), "");
  EXPECT_STREQ(fresh->getRequestData(), "");
  EXPECT_EQ(fresh->getDisplayOrder(), 1);
  EXPECT_FALSE(fresh->isImageReady());
  EXPECT_EQ(fresh->getShowCount(), 0);
  // A second call returns the same instance.
  EXPECT_EQ(PublicADS::sharedPublicADS(), fresh);
}

// 255 bytes fit, which leaves one for the closing zero. A longer text is refused whole, never cut,
// since half an address would ask for something else.
TEST_F(FeedStage, TextsOfTheBufferSizeOrMoreAreRefusedAndTheOldTextStays) {
  PublicADS* ads = feed();
  // The part before the letters has 17 characters, so 238 letters bring the address to exactly
  // 255.
  const std::string address255 = "http://127.0.0.1/" + std::string(255 - 17, 'a');
  ads->setAdsUrl(address255.c_str());
  EXPECT_EQ(std::string(ads->getAdsURL()), address255);
  ads->setAdsUrl((address255 + "b").c_str());
  EXPECT_EQ(std::string(ads->getAdsURL()), address255);
  EXPECT_TRUE(stage.logs().contains("###ads url refused: 256 bytes, at most 255 fit"));

  ads->setRequestData(std::string(255, 'x').c_str());
  EXPECT_EQ(std::string(ads->getRequestData()), std::string(255, 'x'));
  ads->setRequestData(std::string(300, 'y').c_str());
  EXPECT_EQ(std::string(ads->getRequestData()), std::string(255, 'x'));

  ads->setRequestData(335, "bigandsmall", 1, 5, -1);
  EXPECT_STREQ(ads->getRequestData(), kLaunchBody);
  // The category alone would fit, but the 36 characters of the fields before it bring the body to
  // at least 286. The limit applies to the finished text, and the earlier body stays.
  ads->setRequestData(335, std::string(250, 'c').c_str(), 1, 5, -1);
  EXPECT_STREQ(ads->getRequestData(), kLaunchBody);
  EXPECT_TRUE(stage.logs().contains("###ads request data refused"));
}

// The category is the second argument but the third field. Five different values make any swap
// visible.
TEST_F(FeedStage, TheBodyKeepsItsFieldOrderWhateverTheArgumentOrder) {
  PublicADS* ads = feed();
  ads->setRequestData(7, "cat", 8, 9, 10);
  EXPECT_STREQ(ads->getRequestData(),
               "appId=7&fetchGroup=8&categoryName=cat&resourceType=9&pageFetchId=10");
}

}  // namespace
}  // namespace ads_testing
