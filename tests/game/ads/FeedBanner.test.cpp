// Placing the banner: which picture and record it gets, the grants of a run, and the stored
// decision whether a recommendation may be shown at all.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/plugins/ads/ADS.h"
#include "Classes/plugins/ads/VXCommendSprite.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "tests/game/ads/FeedStage.h"

namespace ads_testing {
namespace {

// Display order 1 is the one the feed looks for by default, so this record is taken.
const std::string kRecord = listJson(recordJson(
    1, "{service}/pictures/first.jpg", "https://get.example/berry", "Berry", "com.vexmora.berry"));

// Gives null both when no child has the tag and when the child is of another class.
VXCommendSprite* bannerOn(engine::Node* screen) {
  return dynamic_cast<VXCommendSprite*>(screen->getChildByTag(PublicADS::kBannerTag));
}

// The list is already stored here, yet the default texts are expected: the record's texts go with
// the downloaded picture, so a shipped picture never links to the app of another.
TEST_F(FeedStage, BeforeThePictureArrivesTheShippedPictureWithTheDefaultRecordIsPlaced) {
  TouchRecordingLayer* screen = runScreen();
  scriptList(kRecord);
  fetchList();  // the picture is on its way, not here yet
  ASSERT_TRUE(feed()->setADsShow(screen));
  VXCommendSprite* banner = bannerOn(screen);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getZOrder(), 1000);
  EXPECT_EQ(banner->getPicture()->imageName(), "plugs/ads/images/banner.jpg");
  EXPECT_EQ(banner->getAppName(), "appname");
  EXPECT_EQ(banner->getAppUrl(), "https://apps.vexmora-kids.net/download/colors.apk");
  EXPECT_EQ(banner->getAppPackage(), "com.vexmora.english.colors");
  EXPECT_TRUE(stage.logs().contains("show local file"));
}

// Follows the whole path: the list arrives, the picture's answer is delivered and saved byte for
// byte, and the banner takes both the file and the record's texts.
TEST_F(FeedStage, TheDownloadedPictureIsSavedExactlyAndPlacedWithTheStoredRecord) {
  TouchRecordingLayer* screen = runScreen();
  const std::string picture = resourceBytes("plugs/ads/images/banner.jpg");
  scriptList(kRecord, picture);
  fetchList();
  deliver(1);
  EXPECT_TRUE(stage.logs().contains("RecommendImg.jpg completed"));
  EXPECT_EQ(writableFile(PublicADS::kImageFile), picture);
  EXPECT_TRUE(feed()->isImageReady());
  EXPECT_EQ(feed()->getAdsImgPath(), stage.writablePath() + "RecommendImg.jpg");

  ASSERT_TRUE(feed()->setADsShow(screen));
  VXCommendSprite* banner = bannerOn(screen);
  ASSERT_NE(banner, nullptr);
  // The texture is named after the path it was loaded from, which proves that the saved file is
  // shown and not the shipped one.
  EXPECT_EQ(banner->getPicture()->getTexture()->name(), feed()->getAdsImgPath());
  EXPECT_EQ(banner->getAppUrl(), "https://get.example/berry");
  EXPECT_EQ(banner->getAppName(), "Berry");
  EXPECT_EQ(banner->getAppPackage(), "com.vexmora.berry");
  EXPECT_TRUE(stage.logs().contains("show net file"));
  EXPECT_TRUE(stage.logs().contains("get ads locads"));
}

TEST_F(FeedStage, AFailedPictureLeavesNoFileAndTheShippedPictureStands) {
  TouchRecordingLayer* screen = runScreen();
  scriptList(kRecord);
  // The list itself still arrives, so the failure is the picture's alone.
  service.script("/pictures/first.jpg", Reply{404, "gone", "text/plain"});
  fetchList();
  deliver(1);
  EXPECT_FALSE(feed()->isImageReady());
  EXPECT_FALSE(writableFile(PublicADS::kImageFile).has_value());
  ASSERT_TRUE(feed()->setADsShow(screen));
  EXPECT_EQ(bannerOn(screen)->getPicture()->imageName(), "plugs/ads/images/banner.jpg");
}

// Ready means only that the bytes were saved. Whether they are a picture comes out when the banner
// is built, and then the request is refused; the shipped picture does not step in.
TEST_F(FeedStage, ASavedPictureThatDoesNotDecodeMakesNoBanner) {
  TouchRecordingLayer* screen = runScreen();
  scriptList(kRecord, "these bytes are no picture");
  fetchList();
  deliver(1);
  ASSERT_TRUE(feed()->isImageReady());
  EXPECT_FALSE(feed()->setADsShow(screen));
  EXPECT_EQ(bannerOn(screen), nullptr);
  EXPECT_TRUE(stage.logs().contains("the saved picture does not decode"));
}

// What the renderer could not draw, or a header claiming more than the game decodes: refused as
// a picture that does not decode is, before anything is decoded or drawn.
TEST_F(FeedStage, ASavedPictureTooLargeMakesNoBannerWithOneLine) {
  std::string claims = resourceBytes("plugs/ads/images/Ad_no.png");  // 96 x 96, IHDR first
  // In a PNG the width starts at byte 16 and the height at byte 20, each four bytes with the
  // highest first: 0x4e20 is 20000. The explicit length 4 is needed because the text begins with
  // zero bytes.
  for (int at : {16, 20}) claims.replace(at, 4, std::string("\0\0\x4e\x20", 4));  // 20,000
  // Only the width is out of range; at 1.5 million pixels the picture is cheap to decode, so this
  // case tests the drawing limit and not the decoding one.
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 5000, 300, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(wide, nullptr, 0xFF00FF00);
  const std::string widePath = stage.writablePath() + "wide.png";
  IMG_SavePNG(wide, widePath.c_str());
  SDL_FreeSurface(wide);
  const std::pair<const char*, std::string> kCases[] = {
      {"claims 20000 x 20000 pixels", claims},
      {"5000 x 300 pixels, larger than the renderer draws",
       engine::readWholeFile(widePath).value_or("")},
  };
  for (const auto& [reason, picture] : kCases) {
    SCOPED_TRACE(reason);
    TouchRecordingLayer* screen = runScreen();
    scriptList(kRecord, picture);
    fetchList();
    deliver(1);
    ASSERT_TRUE(feed()->isImageReady());
    // Drops the lines of the fetch, so the count below covers just the placing and the drawn
    // frame.
    stage.logs().clear();
    EXPECT_FALSE(feed()->setADsShow(screen));
    EXPECT_EQ(bannerOn(screen), nullptr);
    // Draws a frame after the refusal. If drawing tried the picture again, a second line would
    // appear and the count would fail.
    EXPECT_TRUE(stage.screenshot(stage.writablePath() + "shot.png"));
    size_t refusals = 0;
    for (const std::string& line : stage.logs().lines()) {
      refusals += line.find("missing image: ") != std::string::npos;
      if (line.find("missing image: ") != std::string::npos) {
        EXPECT_NE(line.find(reason), std::string::npos) << line;
      }
    }
    EXPECT_EQ(refusals, 1u);
    // The next case needs a new instance: this one already counts its picture as ready, so the
    // check before placing would pass without a new download.
    PublicADS::purgeSharedPublicADS();
  }
}

// Looks at the moment between the answer and the finished write, when the picture must not count
// as ready yet.
TEST_F(FeedStage, ThePictureIsWrittenOffTheMainThreadAndReadyOnlyOnceWhole) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> writers;
  // The hook runs on the thread that is writing, just before the file gets its final name, so the
  // ids tell who wrote each file.
  engine::Files::setBeforeRenameHookForTesting(
      [&](const std::string&) { writers.push_back(std::this_thread::get_id()); });
  const std::string picture = resourceBytes("plugs/ads/images/banner.jpg");
  scriptList(kRecord, picture);
  fetchList();
  // Waits for the answer without running a frame. The steps are taken one by one here because
  // deliver() would leave no chance to look in between.
  ASSERT_TRUE(engine::HttpClient::instance().waitForQueued(1, 5));
  stage.frame();  // the picture's answer: its write is queued, not done in this frame
  EXPECT_FALSE(feed()->isImageReady());
  stage.landFileWork();
  // The hook holds a reference to the local vector, so it must be gone before the test returns.
  engine::Files::setBeforeRenameHookForTesting({});
  EXPECT_TRUE(feed()->isImageReady());
  EXPECT_EQ(writableFile(PublicADS::kImageFile), picture);
  // Must stop the test on failure, since the lines below read fixed positions of the vector.
  ASSERT_EQ(writers.size(), 3u) << "the list, the stored setting, then the picture";
  EXPECT_EQ(writers[0], mainThread) << "the list is written as it arrives";
  EXPECT_NE(writers[2], mainThread);
}

// The file is there but this run did not fetch it. Readiness is kept in the instance and not read
// from the disk, so the shipped picture is used.
TEST_F(FeedStage, APictureFromAnEarlierRunIsNotShown) {
  TouchRecordingLayer* screen = runScreen();
  ASSERT_TRUE(engine::Files::instance().writeFileAtomic(
      stage.writablePath() + PublicADS::kImageFile, resourceBytes("plugs/ads/images/Ad_no.png")));
  ASSERT_TRUE(feed()->setADsShow(screen));
  EXPECT_EQ(bannerOn(screen)->getPicture()->imageName(), "plugs/ads/images/banner.jpg");
}

// Both pictures are saved under the same path, so a cache that goes by name would hand out the
// first again. Their widths, 900 and 96, tell them apart.
TEST_F(FeedStage, ANewPictureReplacesTheOneTheTextureCacheHeld) {
  TouchRecordingLayer* screen = runScreen();
  scriptList(kRecord, resourceBytes("plugs/ads/images/banner.jpg"));
  fetchList();
  deliver(1);
  ASSERT_TRUE(feed()->setADsShow(screen));
  EXPECT_EQ(bannerOn(screen)->getPicture()->getTexture()->pixelsWide(), 900);
  // Otherwise the lookup by tag could find the first banner again.
  screen->removeChildByTag(PublicADS::kBannerTag);

  scriptList(kRecord, resourceBytes("plugs/ads/images/Ad_no.png"));
  fetchList();
  deliver(1);
  ASSERT_TRUE(feed()->setADsShow(screen));
  EXPECT_EQ(bannerOn(screen)->getPicture()->getTexture()->pixelsWide(), 96);
}

TEST_F(FeedStage, NoTextureBuildsNoBanner) {
  EXPECT_EQ(VXCommendSprite::CreateSpriteWithTexture(nullptr), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Grants of a run

TEST_F(FeedStage, WithTheSettingTrueTheFirstTwoRequestsOfARunAreGranted) {
  TouchRecordingLayer* screen = runScreen();
  // First launch: nothing stored, so the setting reads true.
  const bool expected[] = {true, true, false, false};
  for (bool granted : expected) {
    EXPECT_EQ(feed()->setADsShow(screen), granted);
    // Clears the granted banner so each request starts from an empty screen; after a refusal there
    // is nothing to remove.
    screen->removeChildByTag(PublicADS::kBannerTag);
  }
  // Refused requests are not counted, so four requests leave the count at 2.
  EXPECT_EQ(feed()->getShowCount(), 2);
}

// The setting is looked at before the count, so refusals do not use up the two grants.
TEST_F(FeedStage, WithTheSettingFalseNothingIsGrantedOrCounted) {
  engine::Settings::instance().setBool(PublicADS::kShowSetting, false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(feed()->isShowAds());
  EXPECT_EQ(feed()->getShowCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Whether a recommendation may be shown

struct InstallCase {
  const char* name;
  std::string package;
  bool installed;  // what the host answers
  // The setting expected afterwards: true when the app may be recommended.
  bool stored;
};

// The app may be recommended when the host does not have it and its package name has at least two
// characters: "b" is refused while "ab" passes, though the host gives the same answer for both.
const InstallCase kInstallCases[] = {
    {"NotInstalled", "com.vexmora.berry", false, true},
    {"Installed", "com.vexmora.berry", true, false},
    {"OneCharacterPackage", "b", false, false},
    {"EmptyPackage", "", false, false},
    {"TwoCharacterPackage", "ab", false, true},
    {"EmojiPackage", "com.vexmora.\xF0\x9F\x8D\x93", false, true},
};

void PrintTo(const InstallCase& c, std::ostream* out) {
  *out << c.name;
}

class InstallTest : public FeedStage, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(InstallTest, StoresWhetherTheAppMayBeRecommended) {
  const InstallCase& c = GetParam();
  stage.host().setBooleanResult("isAppInstalled", c.installed);
  // Starts from the opposite of the expected value, so a decision that was never stored fails the
  // test. The read at the end uses the same opposite as its default.
  engine::Settings::instance().setBool(PublicADS::kShowSetting, !c.stored);
  const std::string list = listJson(recordJson(1, "x", "a", "A", c.package));
  feed()->setShowAds(list, true);

  const std::vector<testing_support::HostCall> asked = stage.host().callsNamed("isAppInstalled");
  // The host is asked once even for an empty or one-character name; the length does not skip the
  // question.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].classPath, testing_support::HostDouble::kTools);
  EXPECT_EQ(asked[0].stringArg, c.package);
  EXPECT_TRUE(stage.logs().contains(std::string("################setShowAds  isshow:") +
                                    (c.stored ? "1" : "0")));
  engine::Settings::instance().reloadForTesting();  // flushed: it outlives the run
  EXPECT_EQ(engine::Settings::instance().getBool(PublicADS::kShowSetting, !c.stored), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Packages, InstallTest, ::testing::ValuesIn(kInstallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both requests would be within the two grants of a run, so the refusals come from the setting
// that the list's arrival stored.
TEST_F(FeedStage, AnInstalledAppRefusesEveryLaterBanner) {
  TouchRecordingLayer* screen = runScreen();
  stage.host().setBooleanResult("isAppInstalled", true);
  scriptList(kRecord);
  fetchList();
  EXPECT_FALSE(feed()->setADsShow(screen));
  EXPECT_FALSE(feed()->setADsShow(screen));
  EXPECT_EQ(bannerOn(screen), nullptr);
}

TEST_F(FeedStage, ShowFalseStoresFalseWithoutAskingTheHost) {
  feed()->setShowAds(kRecord, false);
  EXPECT_TRUE(stage.host().callsNamed("isAppInstalled").empty());
  // The default is true, so false can only come from a stored value.
  EXPECT_FALSE(engine::Settings::instance().getBool(PublicADS::kShowSetting, true));
}

}  // namespace
}  // namespace ads_testing
