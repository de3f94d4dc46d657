// The recommendation feed client: the fetch at launch, the list and picture files, the stored
// "adsisshow" setting and the grants of the banner.

#include "Classes/plugins/ads/PublicADS.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "Classes/plugins/ads/ADS.h"
#include "Classes/plugins/ads/FeedJson.h"
#include "Classes/plugins/ads/VXCommendSprite.h"
#include "Classes/shell/JNItools.h"
#include "engine/core/Log.h"
#include "engine/data/FileWorker.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextureCache.h"

namespace {

PublicADS* sharedInstance = nullptr;

// Host logs are grepped for this place of the thread start, so it stays as it always read.
constexpr const char* kSourceName = "PublicADS.cpp";
constexpr int kThreadStartLine = 117;

// What the worker thread hands to the HTTP client; made whole on the main thread.
struct FetchJob {
  engine::HttpRequest request;
};

bool copyIntoBuffer(char* buffer, const char* text, const char* what) {
  const size_t length = std::strlen(text);
  if (length >= PublicADS::kBufferBytes) {
    engine::log("###ads %s refused: %zu bytes, at most %zu fit", what, length,
                PublicADS::kBufferBytes - 1);
    return false;
  }
  std::memcpy(buffer, text, length + 1);
  return true;
}

// The body as the text the list call-back works on, zero bytes and all: one makes it no JSON text
// (reading only up to the first let whatever followed it be saved with the list).
std::string bodyText(const std::vector<char>& body) {
  return std::string(body.begin(), body.end());
}

// Writes one of our own two files; answers whether the bytes are there now.
bool writeFeedFile(const char* name, const std::vector<char>& body) {
  const std::string path = engine::Files::instance().writablePath() + name;
  engine::log("path: %s", path.c_str());
  return engine::Files::instance().writeFileAtomic(path, std::string(body.begin(), body.end()));
}

void logCompleted(const engine::HttpResponse& response) {
  if (!response.tag.empty()) engine::log("%s completed", response.tag.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle and settings

PublicADS* PublicADS::sharedPublicADS() {
  if (!sharedInstance) {
    sharedInstance = new PublicADS();
    sharedInstance->init();
  }
  return sharedInstance;
}

void PublicADS::purgeSharedPublicADS() {
  if (PublicADS* instance = std::exchange(sharedInstance, nullptr)) instance->release();
}

PublicADS::~PublicADS() {
  if (sharedInstance == this) sharedInstance = nullptr;
}

bool PublicADS::init() {
  adsUrl = std::make_unique<char[]>(kBufferBytes);
  requestData = std::make_unique<char[]>(kBufferBytes);
  displayOrder = 1;
  setdownLoadImgCallback(this, &PublicADS::downLoadImgBack);
  imageReady = false;
  return true;
}

const char* PublicADS::getAdsURL() {
  return adsUrl.get();
}

const char* PublicADS::getRequestData() {
  return requestData.get();
}

void PublicADS::setRequestData(const char* body) {
  copyIntoBuffer(requestData.get(), body ? body : "", "request data");
}

int PublicADS::getDisplayOrder() {
  return displayOrder;
}

void PublicADS::setDisplayOrder(int order) {
  displayOrder = order;
}

void PublicADS::setAdsUrl(const char* url) {
  copyIntoBuffer(adsUrl.get(), url ? url : "", "url");
}

void PublicADS::setRequestData(int appId, const char* categoryName, int fetchGroup,
                               int resourceType, int pageFetchId) {
  constexpr const char* kFormat =
      "appId=%d&fetchGroup=%d&categoryName=%s&resourceType=%d&pageFetchId=%d";
  const char* category = categoryName ? categoryName : "";
  const int length =
      std::snprintf(nullptr, 0, kFormat, appId, fetchGroup, category, resourceType, pageFetchId);
  if (length < 0 || static_cast<size_t>(length) >= kBufferBytes) {
    engine::log("###ads request data refused: %d bytes, at most %zu fit", length, kBufferBytes - 1);
    return;
  }
  std::snprintf(requestData.get(), kBufferBytes, kFormat, appId, fetchGroup, category, resourceType,
                pageFetchId);
  engine::log("###ads _requestdata : %s ###", requestData.get());
}

// ---------------------------------------------------------------------------------------------
// The fetch

int PublicADS::getAds() {
  return getAds_thread_start();
}

int PublicADS::getAds_thread_start() {
  // Reference counts are not atomic and the buffers die with this object: the worker gets its
  // own copies and a call-back whose reference to this object was taken here.
  auto job = std::make_unique<FetchJob>();
  job->request.type = engine::HttpRequest::Type::Post;
  job->request.url = getAdsURL();
  job->request.body = getRequestData();
  job->request.tag = kListFile;
  job->request.callback =
      [self = engine::RefPtr<PublicADS>(this)](const engine::HttpResponse& response) {
        self->getRecommendFinish(nullptr, &response);
      };

  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) error = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (error == 0) {
    error = pthread_create(&fetchThread, &attributes, &PublicADS::getAds_thread_run, job.get());
    if (error == 0) job.release();  // the worker owns it now
  }
  pthread_attr_destroy(&attributes);
  engine::log("%s(%d)-%s:\n", kSourceName, kThreadStartLine, "getAds_thread_start");
  return error;  // an unsent job dies here, on the main thread, with its reference
}

void* PublicADS::getAds_thread_run(void* jobPointer) {
  std::unique_ptr<FetchJob> job(static_cast<FetchJob*>(jobPointer));
  const std::string body = job->request.body;
  engine::HttpClient::instance().send(std::move(job->request));
  engine::log("getRequestData = %s", body.c_str());
  return nullptr;
}

void PublicADS::getRecommendFinish(engine::Ref*, const engine::HttpResponse* response) {
  if (!response) return;
  logCompleted(*response);
  if (!response->succeed) {
    engine::log("response failed");
    engine::log("error buffer: %s", response->errorBuffer.c_str());
    return;
  }
  if (response->body.empty()) {
    engine::log("ResponseData is null");
    return;
  }
  const std::string text = bodyText(response->body);
  engine::log("receiveData = %s", text.c_str());

  std::optional<Json::Value> root = feed_json::parse(text);
  if (!root) return;
  const std::vector<const Json::Value*> records = feed_json::records(*root);
  engine::log("------------------------->json reader get serverArray");
  for (const Json::Value* record : records) {
    const int order = feed_json::intMember(*record, "displayOrder");
    const std::string original = feed_json::textMember(*record, "original");
    if (order != displayOrder) continue;
    imageReady = false;
    if (!original.empty()) sendImageRequest(original);
    saveImageList(response);
    setShowAds(text, true);
  }
}

void PublicADS::sendImageRequest(const std::string& address) {
  engine::HttpRequest request;
  request.type = engine::HttpRequest::Type::Get;
  request.url = address;
  request.tag = kImageFile;
  request.callback = [target = engine::RefPtr<engine::Ref>(imageCallbackTarget),
                      callback = imageCallback](const engine::HttpResponse& response) {
    if (callback) callback(nullptr, &response);
  };
  engine::HttpClient::instance().send(std::move(request));
}

void PublicADS::downLoadImgBack(engine::Ref*, const engine::HttpResponse* response) {
  if (!response) return;
  logCompleted(*response);
  if (!response->succeed) return;
  const std::string path = getAdsImgPath();
  engine::log("path: %s", path.c_str());
  // Written and synced on the file worker, so no frame waits for the disk; the picture is ready
  // once it is there whole.
  engine::FileWorker::instance().writeAtomic(
      path, std::string(response->body.begin(), response->body.end()), {},
      [self = engine::RefPtr<PublicADS>(this)](engine::FileWorker::Outcome outcome) {
        if (outcome != engine::FileWorker::Outcome::Written) return;
        // The cache would go on answering the picture this file held before.
        engine::TextureCache::instance().removeTextureForKey(self->getAdsImgPath());
        self->imageReady = true;
      });
}

void PublicADS::saveImageList(const engine::HttpResponse* response) {
  if (!response) return;
  // The tag is always one we set; anything else would name a file we do not own.
  const char* name = nullptr;
  for (const char* ours : {kListFile, kImageFile}) {
    if (response->tag == ours) name = ours;
  }
  if (!name) {
    engine::log("###ads not saving a response tagged \"%s\"", response->tag.c_str());
    return;
  }
  writeFeedFile(name, response->body);
}

void PublicADS::setShowAds(const std::string& listText, bool show) {
  if (show) {
    const std::string package = ADS::textOf(getCurrentAds(listText)->subtitle);
    const bool installed =
        JNItools::callJavaStaticStringMathodgetbool("isAppInstalled", package.c_str());
    // A name this short is no real package: treated as installed, so nothing is shown.
    show = !installed && package.size() >= 2;
  }
  engine::log("################setShowAds  isshow:%d", show ? 1 : 0);
  engine::Settings::instance().setBool(kShowSetting, show);
  engine::Settings::instance().flush();
}

// ---------------------------------------------------------------------------------------------
// Records

ADS* PublicADS::getCurrentAds(const std::string& listText) {
  ADS* ads = ADS::create();
  std::optional<Json::Value> root = feed_json::parse(listText);
  if (!root) return ads;
  for (const Json::Value* record : feed_json::records(*root)) {
    if (feed_json::intMember(*record, "displayOrder") != displayOrder) continue;
    ads->action = feed_json::textMember(*record, "action");
    ads->title = feed_json::textMember(*record, "title");
    ads->subtitle = feed_json::textMember(*record, "subtitle");
  }
  return ads;
}

bool PublicADS::readStoredList(std::string& text) {
  const std::string path = engine::Files::instance().writablePath() + kListFile;
  if (!isFileExist(path)) return false;
  std::optional<std::string> content = engine::readWholeFile(path);
  if (!content) return false;
  text = std::move(*content);
  return true;
}

ADS* PublicADS::getLocalAds() {
  std::string text;
  if (!readStoredList(text)) return ADS::create();
  engine::log("file is exit");
  return getCurrentAds(text);
}

std::string PublicADS::storedRecordText(const char* member, const char* logFormat) {
  std::string text;
  if (!readStoredList(text)) return {};
  std::optional<Json::Value> root = feed_json::parse(text);
  if (!root) return {};
  std::string found;
  for (const Json::Value* record : feed_json::records(*root)) {
    if (feed_json::intMember(*record, "displayOrder") != displayOrder) continue;
    found = feed_json::textMember(*record, member);
    engine::log(logFormat, found.c_str());
  }
  return found;
}

std::string PublicADS::getAdsAction() {
  return storedRecordText("action", "###action = %s");
}

std::string PublicADS::getAdsTitle() {
  return storedRecordText("title", "###packagename = %s");
}

std::string PublicADS::getAdsSubTitle() {
  return storedRecordText("subtitle", "###packagename = %s");
}

// ---------------------------------------------------------------------------------------------
// The banner

bool PublicADS::isShowAds() {
  const bool stored = engine::Settings::instance().getBool(kShowSetting, true);
  if (stored) ++showCount;
  if (showCount > kMaxGrantsPerRun) {
    showCount = kMaxGrantsPerRun;
    return false;
  }
  return stored;
}

bool PublicADS::setADsShow(engine::Node* parent) {
  if (!parent || !isShowAds()) return false;
  VXCommendSprite* banner = nullptr;
  const char* source = nullptr;
  if (imageReady) {
    const std::string path = getAdsImgPath();
    engine::log("path: %s", path.c_str());
    if (!isFileExist(path)) return false;
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    if (!texture) {
      engine::log("###ads the saved picture does not decode; no banner");
      return false;
    }
    banner = VXCommendSprite::CreateSpriteWithTexture(texture);
    source = "show net file";
  } else {
    banner = VXCommendSprite::creates(kLocalBanner);
    source = "show local file";
  }
  if (!banner) return false;
  parent->addChild(banner, kBannerZOrder, kBannerTag);
  engine::log("%s", source);
  return true;
}

std::string PublicADS::getAdsImgPath() {
  return engine::Files::instance().writablePath() + kImageFile;
}

bool PublicADS::isFileExist(const std::string& path) {
  if (path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}
