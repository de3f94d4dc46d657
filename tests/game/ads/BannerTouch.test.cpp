// The banner on a screen: its slide in, the close button, the picture's download message sent
// after the banner has gone, touches elsewhere, and the message's text.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Classes/plugins/ads/DownloadMessage.h"
#include "Classes/plugins/ads/VXCommendSprite.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/game/ads/FeedStage.h"

namespace ads_testing {
namespace {

// The banner rests at (640, 384) with its 1060 x 720 panel, so its own origin is at (110, 24).
constexpr engine::Vec2 kCloseButton{110 + 1000, 24 + 680};
// The centre of the resting panel. In the banner's own space it is (530, 360), well inside the
// picture and far from the close button.
constexpr engine::Vec2 kPicture{640, 384};
// At x 40 this lies left of the panel, which starts at x 110, so neither the button nor the
// picture is under it.
constexpr engine::Vec2 kOutside{40, 40};
// Inside both the close button (952..1048 x 632..728) and the picture (80..980 x 80..640).
constexpr engine::Vec2 kCloseOverPicture{110 + 970, 24 + 636};
constexpr const char* kDefaultMessage =
    R"({"appname":"appname","downurl":"https://apps.vexmora-kids.net/download/colors.apk",)"
    R"("apppackage":"com.vexmora.english.colors"})";

// Each test starts with a banner that has already finished sliding in over a screen that counts
// its touches.
class BannerTest : public FeedStage {
 protected:
  void SetUp() override {
    screen = runScreen();
    place(VXCommendSprite::creates("plugs/ads/images/banner.jpg"));
  }

  // Swaps in a banner and lets it come to rest. The old one goes first so that a lookup by tag can
  // find just the new one. The 0.3 seconds cover the slide; a tap before its end would miss the
  // spots above, which are worked out for the resting place.
  void place(VXCommendSprite* made) {
    ASSERT_NE(made, nullptr);
    screen->removeChildByTag(PublicADS::kBannerTag);
    banner = made;
    screen->addChild(banner, PublicADS::kBannerZOrder, PublicADS::kBannerTag);
    stage.advance(0.3);
  }

  bool bannerOnScreen() const { return screen->getChildByTag(PublicADS::kBannerTag) != nullptr; }

  // Picks the calls to the host out of the stage's timeline. An empty result means that neither a
  // click event nor a download message went out.
  std::vector<std::string> hostLines() const {
    std::vector<std::string> out;
    for (const std::string& line : stage.timeline()) {
      // Searching backwards from position 0 can match only at the start, so a line with "host "
      // further in is not taken.
      if (line.rfind("host ", 0) == 0) out.push_back(line);
    }
    return out;
  }

  TouchRecordingLayer* screen = nullptr;
  // Follows the latest place(). Once the banner may have left the screen, tests ask
  // bannerOnScreen() and leave this pointer alone.
  VXCommendSprite* banner = nullptr;
};

// The first half looks at a banner not yet added to a screen, so it still stands at its start
// below the stage.
TEST_F(BannerTest, SlidesUpIntoTheMiddleWithItsCloseButtonAndPicture) {
  VXCommendSprite* fresh = VXCommendSprite::creates("plugs/ads/images/banner.jpg");
  EXPECT_EQ(fresh->getPosition(), engine::Vec2(640, -600));
  EXPECT_EQ(fresh->imageName(), "plugs/ads/images/Ad_bg.png");
  EXPECT_EQ(fresh->getCloseButton()->imageName(), "plugs/ads/images/Ad_no.png");
  EXPECT_EQ(fresh->getCloseButton()->getPosition(), engine::Vec2(1000, 680));
  EXPECT_EQ(fresh->getCloseButton()->getZOrder(), 3);
  // Half of the 1060 x 720 panel, so the picture's middle ends up at (640, 384) on the stage.
  EXPECT_EQ(fresh->getPicture()->getPosition(), engine::Vec2(530, 360));
  EXPECT_EQ(fresh->getPicture()->getZOrder(), 1);

  place(fresh);
  EXPECT_EQ(banner->getPosition(), engine::Vec2(640, 384));
  EXPECT_TRUE(engine::TouchDispatcher::instance().isRegistered(banner));
}

// Steps through the closing: full pulse at 0.1 seconds, back to normal size at 0.2, and gone after
// a further 0.3 and one frame. The position check at 0.2 shows that the slide waits for the pulse.
TEST_F(BannerTest, TheCloseButtonPulsesThenTheBannerSlidesAwayWithoutAMessage) {
  stage.tap(kCloseButton);
  EXPECT_EQ(screen->touchesSeen, 1) << "the screen under the banner gets the touch too";
  stage.advance(0.1);
  EXPECT_NEAR(banner->getCloseButton()->getScale(), 1.1f, 0.01);
  stage.advance(0.1);
  EXPECT_NEAR(banner->getCloseButton()->getScale(), 1.0f, 0.01);
  EXPECT_EQ(banner->getPosition(), engine::Vec2(640, 384)) << "still waiting for the pulse";
  stage.advance(0.3);
  stage.frame();
  EXPECT_FALSE(bannerOnScreen());
  EXPECT_TRUE(hostLines().empty());
}

TEST_F(BannerTest, ThePictureSendsTheEventAtOnceAndTheMessageAfterTheBannerHasGone) {
  bool bannerGoneAtMessage = false;
  // The observer looks at the screen at the moment of the call. A check after the test's frames
  // could not tell whether the banner left before or after the message.
  stage.host().setObserver([&](const testing_support::HostCall& call) {
    if (call.name == "sendMSG_downApp") bannerGoneAtMessage = !bannerOnScreen();
  });
  stage.tap(kPicture);
  EXPECT_EQ(stage.host().callsNamed("sendMSG_UmengAnalytics").size(), 1u);
  EXPECT_EQ(screen->touchesSeen, 1);
  stage.advance(0.3);
  stage.frame();
  EXPECT_FALSE(bannerOnScreen());
  const std::vector<testing_support::HostCall> sent = stage.host().callsNamed("sendMSG_downApp");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].classPath, testing_support::HostDouble::kActivity);
  EXPECT_EQ(sent[0].signature, "(Ljava/lang/String;)V");
  EXPECT_EQ(sent[0].stringArg, kDefaultMessage);
  EXPECT_TRUE(bannerGoneAtMessage);
  // Two calls in all, so nothing is sent twice, and their order is fixed: the click event, then
  // the message.
  const std::vector<testing_support::HostCall> all = stage.host().calls();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].stringArg, "click_ads");
  EXPECT_EQ(all[1].name, "sendMSG_downApp");
}

TEST_F(BannerTest, ATouchOutsideLeavesTheBannerButReachesTheScreen) {
  stage.tap(kOutside);
  // Longer than either way of closing takes, so a slide that started late would show as well.
  stage.advance(1.0);
  EXPECT_TRUE(bannerOnScreen());
  EXPECT_EQ(banner->numberOfRunningActions(), 0u);
  EXPECT_EQ(screen->touchesSeen, 1);
  EXPECT_TRUE(hostLines().empty());
}

// The point is (970, 636) within the banner. The button wins there, and the picture under it must
// not react to the same tap.
TEST_F(BannerTest, WhereTheCloseButtonCoversThePictureTheTapCloses) {
  stage.tap(kCloseOverPicture);
  stage.advance(0.6);
  EXPECT_FALSE(bannerOnScreen());
  EXPECT_TRUE(hostLines().empty()) << "no click event, no message";
}

struct RecordCase {
  const char* name;
  std::string url;
  std::string appName;
  bool sent;
};

// Without this, GoogleTest would print the parameter as raw bytes in its messages.
void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << c.name;
}

class BannerRecordTest : public BannerTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(BannerRecordTest, OnlyARecordWithAnAddressAndANameSendsAMessage) {
  const RecordCase& c = GetParam();
  // Set after the banner is on screen, which shows that the message uses the values held when it
  // is sent. The package keeps its default.
  banner->setAppUrl(c.url);
  banner->setAppName(c.appName);
  stage.tap(kPicture);
  stage.advance(0.4);
  EXPECT_FALSE(bannerOnScreen()) << "the banner slides away either way";
  EXPECT_EQ(stage.host().callsNamed("sendMSG_downApp").size(), c.sent ? 1u : 0u);
}

const RecordCase kRecordCases[] = {
    {"Complete", "https://get.example/a", "Apple", true},
    {"EmptyAddress", "", "Apple", false},
    {"EmptyName", "https://get.example/a", "", false},
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Records, BannerRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerTest, AnUnsetPackageGoesOutEmpty) {
  VXCommendSprite* fresh = VXCommendSprite::creates("plugs/ads/images/banner.jpg");
  place(fresh);
  fresh->setAppPackage("");
  // Called directly, without a tap or a slide, so the message's text is tested alone.
  fresh->sendMSGDownApp();
  EXPECT_EQ(stage.host().callsNamed("sendMSG_downApp").at(0).stringArg,
            R"({"appname":"appname","downurl":"https://apps.vexmora-kids.net/download/colors.apk",)"
            R"("apppackage":""})");
}

// ---------------------------------------------------------------------------------------------
// The message's text

TEST(DownloadMessage, OrdinaryValuesGiveTheFamiliarTextLetterForLetter) {
  EXPECT_EQ(download_message::build("Big Small", "https://get.example/a?b=1&c=2", "com.a.b"),
            R"({"appname":"Big Small","downurl":"https://get.example/a?b=1&c=2",)"
            R"("apppackage":"com.a.b"})");
}

TEST(DownloadMessage, QuotesBackslashesControlsAndEmojiCannotChangeItsShape) {
  struct Values {
    std::string name, url, package;
  };
  // The second name would end its string early and open another downurl member if it were put in
  // as it stands.
  const Values kCases[] = {
      {"Tom \"Big\" \xF0\x9F\x90\x98", "https://get.example/\\", "com.a"},
      {"a\",\"downurl\":\"evil", "line\nbreak\ttab\x01", "}{"},
  };
  for (const Values& v : kCases) {
    const std::string text = download_message::build(v.name, v.url, v.package);
    SCOPED_TRACE(text);
    rapidjson::Document parsed;
    // Stops here on a failed parse, since reading members of a document that is no object would
    // trip RapidJSON's own assertions.
    ASSERT_FALSE(parsed.Parse(text.c_str()).HasParseError());
    ASSERT_TRUE(parsed.IsObject());
    // RapidJSON keeps members of the same name apart, so a smuggled second downurl would make this
    // 4.
    EXPECT_EQ(parsed.MemberCount(), 3u);
    EXPECT_EQ(std::string(parsed["appname"].GetString()), v.name);
    EXPECT_EQ(std::string(parsed["downurl"].GetString()), v.url);
    EXPECT_EQ(std::string(parsed["apppackage"].GetString()), v.package);
  }
  EXPECT_EQ(download_message::build("Tom \"Big\" \xF0\x9F\x90\x98", "u", "p"),
            "{\"appname\":\"Tom \\\"Big\\\" \xF0\x9F\x90\x98\",\"downurl\":\"u\","
            "\"apppackage\":\"p\"}");
}

}  // namespace
}  // namespace ads_testing
