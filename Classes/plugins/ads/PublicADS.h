// The recommendation feed client. At launch it sends the list request from a worker thread, takes
// the record whose display order is its own, downloads that record's picture and keeps the list
// and the picture in the writable folder; it stores in "adsisshow" whether a recommendation may
// be shown (only when the app is not installed), and places the banner on a screen when asked, at
// most twice a run.
//
// Everything but the worker thread runs on the main thread. The worker touches no engine object:
// what it sends, with the call-back that holds this object, is made before it starts.
#pragma once

#include <pthread.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Node;
struct HttpResponse;
}  // namespace engine
class ADS;

class PublicADS : public engine::Ref {
 public:
  // Room of the address and body buffers, terminator included: longer texts are refused.
  static constexpr size_t kBufferBytes = 256;
  static constexpr const char* kListFile = "recommendlist";
  static constexpr const char* kImageFile = "RecommendImg.jpg";
  static constexpr const char* kShowSetting = "adsisshow";
  static constexpr const char* kLocalBanner = "plugs/ads/images/banner.jpg";
  static constexpr int kBannerZOrder = 1000;
  static constexpr int kBannerTag = 252;
  static constexpr int kMaxGrantsPerRun = 2;

  // What receives the picture's response; the sender is always null.
  using ImageCallback = std::function<void(engine::Ref* sender, const engine::HttpResponse*)>;

  // The instance, made and set up on the first call.
  static PublicADS* sharedPublicADS();
  // Drops the reference the singleton holds and forgets it, so the next sharedPublicADS() makes a
  // new one; a request still in flight keeps the old instance alive until its response.
  static void purgeSharedPublicADS();

  ~PublicADS() override;
  // The set-up: buffers empty, display order 1, picture call-back downLoadImgBack, not ready.
  virtual bool init();

  virtual const char* getAdsURL();
  virtual const char* getRequestData();
  // A body of kBufferBytes or more is refused with a log line and the old body stays.
  virtual void setRequestData(const char* body);
  virtual int getDisplayOrder();
  virtual void setDisplayOrder(int order);

  // An address of kBufferBytes or more is refused with a log line and the old address stays.
  void setAdsUrl(const char* url);
  // "appId=%d&fetchGroup=%d&categoryName=%s&resourceType=%d&pageFetchId=%d": the category name is
  // the second argument but the third field.
  void setRequestData(int appId, const char* categoryName, int fetchGroup, int resourceType,
                      int pageFetchId);

  template <typename Target>
  void setdownLoadImgCallback(Target* target,
                              void (Target::*method)(engine::Ref*, const engine::HttpResponse*)) {
    imageCallbackTarget = target;
    imageCallback = [target, method](engine::Ref* sender, const engine::HttpResponse* response) {
      (target->*method)(sender, response);
    };
  }

  // Starts the fetch and returns at once; answers getAds_thread_start().
  int getAds();
  // 0 when the worker thread started, else the thread library's error number.
  int getAds_thread_start();
  // The worker's body; `job` is the prepared request, which the worker owns from then on.
  static void* getAds_thread_run(void* job);

  void getRecommendFinish(engine::Ref* sender, const engine::HttpResponse* response);
  void downLoadImgBack(engine::Ref* sender, const engine::HttpResponse* response);
  // Writes the body to the writable folder under the response's tag, one of our two file names.
  void saveImageList(const engine::HttpResponse* response);
  void setShowAds(const std::string& listText, bool show);

  // The record for the display order (auto-released; fields unset when nothing matches).
  ADS* getCurrentAds(const std::string& listText);
  ADS* getLocalAds();
  std::string getAdsAction();
  std::string getAdsTitle();
  std::string getAdsSubTitle();

  bool isShowAds();
  // Places the banner on `parent` at z-order 1000, tag 252, when granted; answers whether it did.
  bool setADsShow(engine::Node* parent);
  std::string getAdsImgPath();
  bool isFileExist(const std::string& path);

  bool isImageReady() const { return imageReady; }
  int getShowCount() const { return showCount; }

 private:
  PublicADS() = default;

  void sendImageRequest(const std::string& address);
  // The stored list file's text; false when there is no such file.
  bool readStoredList(std::string& text);
  // The text of one member of the last matching record of the stored list.
  std::string storedRecordText(const char* member, const char* logFormat);

  std::unique_ptr<char[]> adsUrl;
  std::unique_ptr<char[]> requestData;
  int displayOrder = 1;
  engine::Ref* imageCallbackTarget = nullptr;  // retained by each picture request while it runs
  ImageCallback imageCallback;
  pthread_t fetchThread{};
  int showCount = 0;
  bool imageReady = false;
};
