// The catalogue: the cache folder's listing, the goods list and its shapes, the icon downloads
// one at a time, and the digest names that keep every file inside the cache.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Classes/plugins/ads/GoodsCatalogue.h"
#include "Classes/plugins/ads/Md5Hex.h"
#include "engine/data/Files.h"
#include "engine/net/HttpClient.h"
#include "tests/game/moreapp/MoreAppsStage.h"

namespace moreapp_testing {
namespace {

using Names = std::vector<std::string>;

// Runs the catalogue against scripted answers and checks what it requests, saves and offers as
// icons. Cache files and answers are set up first, because the first catalogue() call makes the
// catalogue, which lists the cache folder and, with a network, asks for the goods list at once.
// Answers then arrive by count through deliver() or all together through deliverUntilIdle(): first
// the list, then one picture at a time. Cached icons are ready as soon as the list is read,
// downloaded ones in order of arrival. The digest test needs no stage.
size_t inFlight() {
  return engine::HttpClient::instance().inFlight();
}

TEST_F(MoreAppsStage, AsksForTheCatalogueAtSetUpWhenTheHostHasANetwork) {
  scriptCatalogue({});
  catalogue();
  EXPECT_TRUE(stage.logs().contains("netwwork is ok!!!"));
  EXPECT_TRUE(catalogue()->isBusy());
  // Waits for the request to reach the service; with none received, at(0) below would throw.
  ASSERT_TRUE(service.waitForRequests(kGoodsPath, 1));
  const ads_testing::ReceivedRequest request = service.requestsOf(kGoodsPath).at(0);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/goods/goodsinfo?platform=2");
  EXPECT_EQ(stage.host().callsNamed("isNetWorkOk").size(), 1u);
}

TEST_F(MoreAppsStage, AllIconsCachedSendsNoPictureRequestAndEndsAtOnce) {
  cacheFile(iconName("a"), iconPicture(0));
  cacheFile(iconName("b"), iconPicture(1));
  scriptCatalogue({"a", "b"});
  catalogue();
  deliver(1);
  EXPECT_EQ(inFlight(), 0u);
  EXPECT_TRUE(service.requestsOf("/icons/").empty());
  EXPECT_TRUE(stage.logs().contains("image download over!!!"));
  EXPECT_FALSE(catalogue()->isBusy());
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("a"), iconName("b")}));
  // Each icon found in the cache is claimed: its name moves from the folder's list to the icons.
  // With both claimed, nothing is left over.
  EXPECT_TRUE(catalogue()->getFolderFiles().empty());
  EXPECT_TRUE(stage.logs().contains("md5:" + iconName("a")));
  EXPECT_TRUE(stage.logs().contains("folder list size:2"));
  // b is at the front once a has been claimed.
  EXPECT_TRUE(stage.logs().contains("imagePath exist: 0 " + iconAddress("b") + " "));
}

// With b cached, a goes out at once and c waits in the queue. Each finished picture starts the
// next, and the catalogue stays busy until the queue is empty.
TEST_F(MoreAppsStage, MissingIconsDownloadOneAtATimeAfterTheCachedOnes) {
  cacheFile(iconName("b"), iconPicture(0));
  scriptCatalogue({"a", "b", "c"});
  service.script("/icons/a.png", Reply{200, iconPicture(1), "image/png"});
  service.script("/icons/c.png", Reply{200, iconPicture(2), "image/png"});
  catalogue();
  deliver(1);
  EXPECT_TRUE(stage.logs().contains("imagePath download:" + iconAddress("a")));
  EXPECT_EQ(inFlight(), 1u) << "one picture in flight";
  EXPECT_EQ(catalogue()->queuedDownloads(), 1u);
  deliver(1);
  EXPECT_EQ(cachedFile(iconName("a")), iconPicture(1));
  EXPECT_EQ(inFlight(), 1u);
  EXPECT_TRUE(catalogue()->isBusy());
  deliver(1);
  EXPECT_EQ(cachedFile(iconName("c")), iconPicture(2));
  EXPECT_EQ(inFlight(), 0u);
  EXPECT_FALSE(catalogue()->isBusy());
  // Not the list's order: b was ready when the list was read, and a and c joined as their files
  // were saved.
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("b"), iconName("a"), iconName("c")}));
  EXPECT_TRUE(stage.logs().contains("download image:" + iconAddress("c")));
  const std::vector<ads_testing::ReceivedRequest> pictures = service.requestsOf("/icons/");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].target, "/icons/a.png");
  EXPECT_EQ(pictures[1].target, "/icons/c.png");
}

// The first element claims the cached file and takes it off the folder's list. The second finds
// nothing left to claim and downloads the same address, so one request is sent and the name stands
// twice among the icons.
TEST_F(MoreAppsStage, TwoElementsWithOneAddressDownloadTheSecondAgain) {
  cacheFile(iconName("a"), iconPicture(0));
  scriptCatalogue({"a", "a"});
  scriptIcons({"a"}, iconPicture(1));
  catalogue();
  deliverUntilIdle();
  EXPECT_EQ(service.requestsOf("/icons/").size(), 1u);
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("a"), iconName("a")}));
}

// A failed picture is neither saved nor listed, and must still start the next download; otherwise
// b would never arrive and the catalogue would stay busy.
TEST_F(MoreAppsStage, AFailedPictureIsSkippedAndTheRestGoOn) {
  scriptCatalogue({"a", "b"});
  service.script("/icons/a.png", Reply{404, "gone", "text/plain"});
  scriptIcons({"b"}, iconPicture(0));
  catalogue();
  deliverUntilIdle();
  EXPECT_TRUE(stage.logs().contains("error response: "));
  EXPECT_FALSE(cachedFile(iconName("a")).has_value());
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("b")}));
  EXPECT_FALSE(catalogue()->isBusy());
}

TEST_F(MoreAppsStage, AFailedCatalogueRequestReturnsToIdleAndMayBeAskedAgain) {
  service.script(kGoodsPath, Reply{500, "down for repairs", "text/plain"});
  catalogue();
  deliver(1);
  EXPECT_TRUE(stage.logs().contains("error response: "));
  EXPECT_FALSE(catalogue()->isBusy());
  // A failed request clears the busy state, so asking again sends a second request. An answer that
  // arrives with the wrong shape leaves it set instead.
  catalogue()->downloadTheIcons();
  EXPECT_TRUE(service.waitForRequests(kGoodsPath, 2));
}

TEST_F(MoreAppsStage, ElementsWithoutATextAddressAreSkipped) {
  // Four elements: an address that is a number, an element that is no object, one without an
  // address, and one good one. Only the last may lead to a request.
  const std::string body =
      std::string("{\"code\":\"0\",\"obj\":{\"") + goods_catalogue::kNewGoodsGroup +
      "\":[{\"image_path\":5},7,{\"name\":\"x\"},{\"image_path\":\"" + iconAddress("a") + "\"}]}}";
  service.script(kGoodsPath, Reply{200, body});
  scriptIcons({"a"}, iconPicture(0));
  catalogue();
  deliverUntilIdle();
  EXPECT_EQ(service.requestsOf("/icons/").size(), 1u);
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("a")}));
}

TEST_F(MoreAppsStage, CachedFilesTheCatalogueNoLongerNamesStay) {
  cacheFile(iconName("old"), iconPicture(0));
  cacheFile(iconName("a"), iconPicture(1));
  scriptCatalogue({"a"});
  catalogue();
  deliverUntilIdle();
  // Only the file that no element claimed stays in this list. It is kept on disk but not offered
  // as an icon.
  EXPECT_EQ(catalogue()->getFolderFiles(), (Names{iconName("old")}));
  EXPECT_TRUE(cachedFile(iconName("old")).has_value());
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("a")}));
}

// A catalogue of the wrong shape: no icons, and the catalogue stays busy for the run.
struct ShapeCase {
  const char* name;
  std::string body;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

// Defined above the table because strings at namespace scope are initialized from top to bottom
// within a file, and the rows are built from these two.
const std::string kGroup = goods_catalogue::kNewGoodsGroup;
// A well-formed element, so in the rows that use it the fault lies in the shape around it.
const std::string kElement = "[{\"image_path\":\"http://127.0.0.1:9/icons/a.png\"}]";

// The code must be the text "0" exactly: the number 0, "1" and "00" all fail. The last row nests a
// million arrays, which would exhaust the stack of a parser that recursed without a depth limit.
const ShapeCase kShapeCases[] = {
    {"CodeAsNumber", "{\"code\":0,\"obj\":{\"" + kGroup + "\":" + kElement + "}}"},
    {"CodeNotZero", "{\"code\":\"1\",\"obj\":{\"" + kGroup + "\":" + kElement + "}}"},
    {"CodeZeroAndMore", "{\"code\":\"00\",\"obj\":{\"" + kGroup + "\":" + kElement + "}}"},
    {"NoCode", "{\"obj\":{\"" + kGroup + "\":" + kElement + "}}"},
    {"NoObj", "{\"code\":\"0\"}"},
    {"ObjIsArray", "{\"code\":\"0\",\"obj\":[" + kElement + "]}"},
    {"GroupMissing", "{\"code\":\"0\",\"obj\":{\"7:\":" + kElement + "}}"},
    {"GroupIsObject", "{\"code\":\"0\",\"obj\":{\"" + kGroup + "\":{\"image_path\":\"x\"}}}"},
    {"RootIsArray", "[{\"code\":\"0\"}]"},
    {"NotJson", "<html>maintenance</html>"},
    {"Empty", ""},
    {"NestedAMillionDeep", std::string(1000000, '[') + std::string(1000000, ']')},
};

// One test for each shape keeps the rows apart: a bad shape leaves its catalogue busy, and a busy
// catalogue asks for nothing more.
class CatalogueShapeTest : public MoreAppsStage, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CatalogueShapeTest, MeansNoCatalogueAndLeavesItBusy) {
  service.script(kGoodsPath, Reply{200, GetParam().body});
  catalogue();
  deliver(1);
  EXPECT_TRUE(catalogue()->getIconsArray().empty());
  EXPECT_TRUE(catalogue()->isBusy());
  EXPECT_EQ(inFlight(), 0u) << "no picture requested";
  catalogue()->downloadTheIcons();
  EXPECT_EQ(inFlight(), 0u) << "busy: no second catalogue request in this run";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CatalogueShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Only pictures are icons

TEST_F(MoreAppsStage, AnIconAnsweredWithAPageIsNotSavedAndIsAskedForAgainNextRun) {
  scriptCatalogue({"a", "b"});
  // The status is 200, so the request itself succeeds; what keeps the page out of the cache is
  // that it is not a picture.
  service.script("/icons/a.png",
                 Reply{200, "<html><body>Sign in to the network</body></html>", "text/html"});
  scriptIcons({"b"}, iconPicture(0));
  catalogue();
  deliverUntilIdle();
  EXPECT_FALSE(cachedFile(iconName("a")).has_value());
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("b")}));
  EXPECT_TRUE(stage.logs().contains("more apps: icon " + iconName("a") + " is not a picture"));
  EXPECT_FALSE(catalogue()->isBusy());

  // The next run: the network now answers the picture, which is fetched and kept.
  VXHttpSingleton::destroyInstanceForTesting();
  // Replaces the page with a picture, while the goods list scripted above still stands. The new
  // catalogue finds b in the cache and lists it first, then fetches a.
  scriptIcons({"a"}, iconPicture(1));
  catalogue();
  deliverUntilIdle();
  EXPECT_EQ(cachedFile(iconName("a")), iconPicture(1));
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("b"), iconName("a")}));
  // Counted over both runs: the page first, then the picture.
  EXPECT_EQ(service.requestsOf("/icons/a.png").size(), 2u);
}

TEST_F(MoreAppsStage, ACachedFileThatNoLongerDecodesIsFetchedAgain) {
  const std::string picture = iconPicture(0);
  // Three ways to fail: bytes that never were a picture, a picture with its second half missing,
  // and no bytes at all.
  const std::pair<const char*, std::string> kCases[] = {
      {"a page an older build saved", "<html><body>Sign in to the network</body></html>"},
      {"a picture cut short", picture.substr(0, picture.size() / 2)},
      {"an empty file", ""},
  };
  for (const auto& [label, bytes] : kCases) {
    SCOPED_TRACE(label);
    VXHttpSingleton::destroyInstanceForTesting();
    // Written over the good picture that the previous pass saved, and before catalogue() makes a
    // new catalogue that lists the folder.
    cacheFile(iconName("a"), bytes);
    cacheFile(iconName("b"), iconPicture(2));
    scriptCatalogue({"a", "b"});
    scriptIcons({"a"}, iconPicture(1));
    // The service keeps its count across the passes, so each one compares with the number before
    // it: 0 to 1, then 1 to 2, then 2 to 3.
    const size_t asked = service.requestsOf("/icons/a.png").size();
    catalogue();
    deliverUntilIdle();
    EXPECT_TRUE(stage.logs().contains("imagePath no picture, download again:" + iconAddress("a")));
    EXPECT_EQ(service.requestsOf("/icons/a.png").size(), asked + 1);
    EXPECT_EQ(cachedFile(iconName("a")), iconPicture(1));
    EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("b"), iconName("a")}));
    EXPECT_TRUE(service.requestsOf("/icons/b.png").empty()) << "a good cached icon stays";
  }
}

TEST_F(MoreAppsStage, AnIconClaimingAHugeSizeIsNotSaved) {
  // A PNG signature and a header claiming 20,000 x 20,000, from a real picture's first chunk.
  std::string claims = iconPicture(0);
  // In a PNG the 8-byte signature, the chunk's length and its type fill bytes 0 to 15; the width
  // follows at 16 and the height at 20, four bytes each with the highest first. 00 00 4E 20 is
  // 20,000.
  for (int at : {16, 20}) {
    claims[at] = 0;
    claims[at + 1] = 0;
    claims[at + 2] = static_cast<char>(0x4E);
    claims[at + 3] = static_cast<char>(0x20);
  }
  scriptCatalogue({"a"});
  scriptIcons({"a"}, claims);
  catalogue();
  deliverUntilIdle();
  EXPECT_FALSE(cachedFile(iconName("a")).has_value());
  EXPECT_TRUE(catalogue()->getIconsArray().empty());
}

// ---------------------------------------------------------------------------------------------
// Writes off the frame

TEST_F(MoreAppsStage, IconsAreWrittenOffTheMainThreadAndBecomeReadyInTheOrderTheyArrived) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> writers;
  // The hook runs on the thread that is about to rename the finished file, so it records who
  // writes. It holds a reference to a local vector and must be taken off before the test ends.
  engine::Files::setBeforeRenameHookForTesting(
      [&](const std::string&) { writers.push_back(std::this_thread::get_id()); });
  scriptCatalogue({"a", "b", "c"});
  scriptIcons({"a", "b", "c"}, iconPicture(0));
  catalogue();
  deliver(1);  // the catalogue
  deliver(1);  // a: its write is queued as the answer is dispatched
  // Taken off after a, so one writer is expected below although three icons are saved.
  engine::Files::setBeforeRenameHookForTesting({});
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("a")}));
  deliverUntilIdle();
  ASSERT_EQ(writers.size(), 1u);
  EXPECT_NE(writers[0], mainThread);
  EXPECT_EQ(catalogue()->getIconsArray(), (Names{iconName("a"), iconName("b"), iconName("c")}));
}

// ---------------------------------------------------------------------------------------------
// The cache folder

TEST_F(MoreAppsStage, OfflineEveryCachedIconIsShownAndStrayFilesAreNot) {
  stage.host().setBooleanResult("isNetWorkOk", false);
  // Plain text is enough here: offline, the icons are chosen by file name and the bytes are not
  // decoded.
  cacheFile(iconName("a"), "icon a");
  cacheFile(iconName("b"), "icon b");
  // Nine characters, under the limit; the name is printed with the listing but does not become an
  // icon.
  cacheFile("short.png", "ten or fewer characters");
  // What an interrupted atomic write leaves behind: longer than 10 characters, but hidden.
  cacheFile("." + iconName("c") + ".tmp-Xy12Zq", "half an icon");
  // The listing goes to standard output while the catalogue is being made, so the capture must
  // surround that call.
  testing::internal::CaptureStdout();
  catalogue();
  const std::string printed = testing::internal::GetCapturedStdout();

  Names icons = catalogue()->getIconsArray();
  // A folder is listed in no fixed order, so both sides are sorted before they are compared.
  std::sort(icons.begin(), icons.end());
  Names expected{iconName("a"), iconName("b")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(icons, expected);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_FALSE(catalogue()->isBusy());
  for (const std::string& name : {std::string("."), std::string(".."), std::string("short.png"),
                                  iconName("a"), iconName("b")}) {
    EXPECT_NE(printed.find(name + "\n"), std::string::npos) << name;
  }
}

TEST_F(MoreAppsStage, OfflineWithoutACacheFolderMakesItAndShowsNothing) {
  stage.host().setBooleanResult("isNetWorkOk", false);
  struct stat info {};
  // Makes sure the folder is missing beforehand; otherwise finding it below would not prove that
  // the catalogue made it.
  ASSERT_NE(stat(cachePath().c_str(), &info), 0) << "no cache folder yet";
  testing::internal::CaptureStdout();
  catalogue();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(catalogue()->isDirectoryExist(cachePath()));
  EXPECT_TRUE(catalogue()->getIconsArray().empty());
  // The path is only joined together; x.png does not have to exist.
  EXPECT_EQ(catalogue()->getImageIconFullPath("x.png"), cachePath() + "x.png");
}

TEST_F(MoreAppsStage, OnlyOurOwnDigestsNameFiles) {
  stage.host().setBooleanResult("isNetWorkOk", false);
  catalogue();
  engine::HttpResponse response;
  response.succeed = true;
  response.body = {'x'};
  // The tag would become the file's name, so each one breaks the digest form: a relative path, an
  // absolute path, 32 characters with capitals among them, and 31 characters.
  for (const char* tag : {"../../escape", "/tmp/escape", "0123456789ABCDEF0123456789abcdef",
                          "0123456789abcdef0123456789abcde"}) {
    response.tag = tag;
    // Called directly with a hand-made response, since the catalogue's own requests carry only
    // digests as tags.
    catalogue()->httpRequestImageCompleted(nullptr, &response);
  }
  EXPECT_TRUE(catalogue()->getIconsArray().empty());
  EXPECT_FALSE(engine::readWholeFile(stage.writablePath() + "escape.png").has_value());
  // The log names the tag as the reason. The missing file alone would not, because the one-byte
  // body is no picture either.
  EXPECT_TRUE(stage.logs().contains("not saving an icon tagged \"../../escape\""));
}

// ---------------------------------------------------------------------------------------------
// Digests

TEST(Md5Hex, DigestsTheExactBytes) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  // The row with a zero byte gives its length of 7, since a plain literal would end after "abc".
  // MD5 adds at least nine bytes, a marker and an eight-byte length, to fill blocks of 64. So 55
  // bytes fit one block (55 + 9 = 64) and 56 need a second; 119 fit two (119 + 9 = 128) and 120
  // need a third.
  const Case kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {std::string("abc\0def", 7), "a5e4d5963ae44c1f4bfb37b1a3d55a3c"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {std::string(80, '1'), "7478ba1875f17511c12740431336a09e"},
      // Lengths about the padding's edges: the length no longer fits after 55 bytes.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
      {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.digest);
    EXPECT_EQ(md5_hex::of(c.bytes), c.digest);
    EXPECT_TRUE(md5_hex::isDigest(md5_hex::of(c.bytes)));
  }
  // One digit short, 31 characters instead of 32.
  EXPECT_FALSE(md5_hex::isDigest("d41d8cd98f00b204e9800998ecf8427"));
  // Capitals are refused because of() writes small letters, so a digest has a single spelling as a
  // file name.
  EXPECT_FALSE(md5_hex::isDigest("D41D8CD98F00B204E9800998ECF8427E"));
  // Dots and a slash are not hex digits, so no path passes for a digest.
  EXPECT_FALSE(md5_hex::isDigest("../1d8cd98f00b204e9800998ecf8427e"));
}

}  // namespace
}  // namespace moreapp_testing
