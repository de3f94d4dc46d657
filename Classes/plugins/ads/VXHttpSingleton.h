// The more-apps catalogue: a cache of app icons for the board. On first use it lists the icons in
// its cache folder and, when the host reports a network, downloads the goods catalogue, keeps the
// cached icons the catalogue still names and downloads the missing ones, one at a time. Icons are
// named by the MD5 digest of their address, so no answer can name a file outside the cache, and
// only pictures are kept as icons: a download that does not decode is not saved, and a cached
// file that no longer decodes is downloaded again.
// Main thread only; the one instance lives for the run.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
struct HttpResponse;
}

class VXHttpSingleton : public engine::Ref {
 public:
  static constexpr const char* kCacheFolder = "imageCache/";
  static constexpr const char* kListTag = "List";
  static constexpr const char* kIconSuffix = ".png";

  // The instance; the first call makes it and runs its set-up.
  static VXHttpSingleton* getInstance();
  ~VXHttpSingleton() override;

  std::vector<std::string> getIconsArray() const { return iconsArray; }
  std::string getImageIconFullPath(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  bool isDirectoryExist(const std::string& path) const;
  bool isNetworkOK();

  // Starts a catalogue download unless one is running.
  void downloadTheIcons();
  void getTheFilesList();
  // Downloads the next queued picture, or ends the run.
  void downloadTheIconsImage();
  void httpRequestCompleted(engine::Ref* sender, const engine::HttpResponse* response);
  void httpRequestImageCompleted(engine::Ref* sender, const engine::HttpResponse* response);

  // The board's place in the icons; kept here so a new board goes on where the last one stopped.
  int getRotationIndex() const { return rotationIndex; }
  void setRotationIndex(int index) { rotationIndex = index; }

  bool isBusy() const { return busy; }
  const std::vector<std::string>& getFolderFiles() const { return folderFiles; }
  size_t queuedDownloads() const { return downloadQueue.size(); }

  // Forgets the instance (the run's end, as far as tests are concerned); a request in flight
  // keeps it alive until its answer.
  static void destroyInstanceForTesting();

 private:
  struct CachedIcon {
    std::string name;
    std::string address;
  };

  VXHttpSingleton();
  void setUp();
  void sendPictureRequest(const std::string& address);
  // Keeps the cached icons that still decode; the others join the downloads.
  void checkCachedIcons(std::vector<CachedIcon> cached);
  void saveIcon(const std::string& name, std::string bytes);

  std::vector<std::string> iconsArray;
  std::vector<std::string> folderFiles;
  std::deque<std::string> downloadQueue;
  std::string writablePath;
  std::string cachePath;
  bool busy = false;
  int rotationIndex = 0;
};
