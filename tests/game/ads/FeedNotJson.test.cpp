// A list answer that is not one JSON text is a failed answer: the saved list, the picture and the
// stored "adsisshow" stay as they were, and nothing of it is acted on. Each body would otherwise
// be a good list whose record matches.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/net/HttpClient.h"
#include "tests/game/ads/FeedStage.h"
#include "tests/game/ads/NotJsonForms.h"

namespace ads_testing {
namespace {

std::string listWith(const JsonForm& form) {
  return "{\"data\":{\"resourceList\":[{\"displayOrder\":1,\"rank\":" + form.number +
         ",\"original\":\"{service}/pictures/first.jpg\",\"action\":\"https://get.example/a\","
         "\"title\":\"" +
         form.text + "\",\"subtitle\":\"com.vexmora.a\"}" + form.listEnd + "]" + form.objectEnd +
         "}}" + form.after;
}

class FeedFormTest : public FeedStage, public ::testing::WithParamInterface<JsonForm> {
 protected:
  // What an earlier run left: a list, its picture and a stored decision.
  void leaveEarlierRun() {
    const std::string folder = engine::Files::instance().writablePath();
    ASSERT_TRUE(engine::Files::instance().writeFileAtomic(folder + PublicADS::kListFile, "old"));
    ASSERT_TRUE(engine::Files::instance().writeFileAtomic(folder + PublicADS::kImageFile, "pic"));
    engine::Settings::instance().setBool(PublicADS::kShowSetting, false);
    engine::Settings::instance().flush();
  }

  // Whether the answer was acted on; when it was not, checks that nothing changed.
  bool actedOn() {
    const bool decided = stage.logs().contains("################setShowAds  isshow:");
    const bool pictureAsked = engine::HttpClient::instance().inFlight() > 0;
    if (pictureAsked) deliver(1);
    if (!decided && !pictureAsked) {
      EXPECT_EQ(writableFile(PublicADS::kListFile), "old");
      EXPECT_EQ(writableFile(PublicADS::kImageFile), "pic");
      EXPECT_TRUE(stage.host().callsNamed("isAppInstalled").empty());
      engine::Settings::instance().reloadForTesting();
      EXPECT_FALSE(engine::Settings::instance().getBool(PublicADS::kShowSetting, true));
      EXPECT_FALSE(feed()->isImageReady());
    }
    return decided || pictureAsked;
  }
};

TEST_P(FeedFormTest, IsAFailedAnswer) {
  leaveEarlierRun();
  scriptList(listWith(GetParam()));
  fetchList();
  EXPECT_FALSE(actedOn());
  EXPECT_TRUE(service.requestsOf("/pictures/").empty());
}

INSTANTIATE_TEST_SUITE_P(NotJson, FeedFormTest, ::testing::ValuesIn(kNotJsonForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedFormTest, AWellFormedAnswerAtTheEdgesOfTheGrammarIsTakenAsBefore) {
  leaveEarlierRun();
  const std::string body = listWith(kWellFormedForm);
  scriptList(body);
  fetchList();
  EXPECT_TRUE(actedOn());
  EXPECT_EQ(writableFile(PublicADS::kListFile), withRoot(body));
  EXPECT_NE(writableFile(PublicADS::kImageFile), "pic");
  EXPECT_EQ(feed()->getAdsTitle(), std::string("A\tB\0\xF0\x9F\x98\x80\x7f", 9));
}

}  // namespace
}  // namespace ads_testing
