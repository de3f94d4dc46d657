// The more-apps catalogue: the cache folder and its listing, the catalogue request, and the icon
// downloads, one in flight at a time.

#include "Classes/plugins/ads/VXHttpSingleton.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "Classes/plugins/ads/GoodsCatalogue.h"
#include "Classes/plugins/ads/Md5Hex.h"
#include "Classes/plugins/ads/ServiceAddresses.h"
#include "Classes/shell/JNItools.h"
#include "engine/core/Log.h"
#include "engine/data/FileWorker.h"
#include "engine/data/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageDecoding.h"

namespace {

VXHttpSingleton* instance = nullptr;

// A folder entry counts as an icon when its name is longer than this ("." and ".." are not).
constexpr size_t kShortestIconName = 10;

bool countsAsIcon(const char* name) {
  // A leading dot also keeps out the temporary file an interrupted atomic write leaves behind.
  return name[0] != '.' && std::strlen(name) > kShortestIconName;
}

}  // namespace

VXHttpSingleton* VXHttpSingleton::getInstance() {
  if (!instance) {
    instance = new VXHttpSingleton();
    instance->setUp();
  }
  return instance;
}

void VXHttpSingleton::destroyInstanceForTesting() {
  if (VXHttpSingleton* old = std::exchange(instance, nullptr)) old->release();
}

VXHttpSingleton::VXHttpSingleton()
    : writablePath(engine::Files::instance().writablePath()),
      cachePath(writablePath + kCacheFolder) {}

VXHttpSingleton::~VXHttpSingleton() {
  if (instance == this) instance = nullptr;
  engine::log("dealloc");
}

void VXHttpSingleton::setUp() {
  if (!isDirectoryExist(cachePath)) mkdir(cachePath.c_str(), 0775);
  getTheFilesList();
  if (isNetworkOK()) {
    engine::log("netwwork is ok!!!");
    downloadTheIcons();
  } else {
    // Offline, every cached icon is shown.
    iconsArray.insert(iconsArray.end(), folderFiles.begin(), folderFiles.end());
  }
}

std::string VXHttpSingleton::getImageIconFullPath(const std::string& name) const {
  return writablePath + kCacheFolder + name;
}

bool VXHttpSingleton::isFileExist(const std::string& name) const {
  struct stat info {};
  return stat(getImageIconFullPath(name).c_str(), &info) == 0;
}

bool VXHttpSingleton::isDirectoryExist(const std::string& path) const {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool VXHttpSingleton::isNetworkOK() {
  return JNItools::callJavaStaticGetbool("isNetWorkOk");
}

void VXHttpSingleton::getTheFilesList() {
  DIR* folder = opendir(cachePath.c_str());
  if (!folder) return;
  while (const dirent* entry = readdir(folder)) {
    std::printf("%s\n", entry->d_name);
    if (countsAsIcon(entry->d_name)) folderFiles.emplace_back(entry->d_name);
  }
  std::fflush(stdout);
  closedir(folder);
}

void VXHttpSingleton::downloadTheIcons() {
  if (busy) return;
  busy = true;
  engine::HttpRequest request;
  request.type = engine::HttpRequest::Type::Get;
  request.url = service_addresses::goodsInfoUrl();
  request.tag = kListTag;
  request.callback =
      [self = engine::RefPtr<VXHttpSingleton>(this)](const engine::HttpResponse& response) {
        self->httpRequestCompleted(nullptr, &response);
      };
  engine::HttpClient::instance().send(std::move(request));
}

void VXHttpSingleton::httpRequestCompleted(engine::Ref*, const engine::HttpResponse* response) {
  if (!response) return;
  if (!response->succeed) {
    engine::log("error response: %s", response->errorBuffer.c_str());
    busy = false;
    return;
  }
  const std::string body(response->body.begin(), response->body.end());
  std::optional<std::vector<std::string>> addresses = goods_catalogue::pictureAddresses(body);
  if (!addresses) return;  // no catalogue: busy stays set for the rest of the run

  std::vector<CachedIcon> cached;
  for (const std::string& address : *addresses) {
    const std::string name = md5_hex::of(address) + kIconSuffix;
    engine::log("md5:%s", name.c_str());
    engine::log("folder list size:%d", static_cast<int>(folderFiles.size()));
    auto found = std::find(folderFiles.begin(), folderFiles.end(), name);
    if (found != folderFiles.end()) {
      engine::log("imagePath exist: %d %s ", static_cast<int>(found - folderFiles.begin()),
                  address.c_str());
      cached.push_back({name, address});
      folderFiles.erase(found);
    } else {
      engine::log("imagePath download:%s", address.c_str());
      downloadQueue.push_back(address);
    }
  }
  if (cached.empty()) {
    downloadTheIconsImage();
  } else {
    checkCachedIcons(std::move(cached));
  }
}

void VXHttpSingleton::checkCachedIcons(std::vector<CachedIcon> cached) {
  // A cached file may be an HTML page an older build saved, or cut short: each is decoded on the
  // file worker (no frame waits for it) and only a picture counts as cached.
  std::vector<std::string> paths;
  for (const CachedIcon& icon : cached) paths.push_back(cachePath + icon.name);
  auto decodes = std::make_shared<std::vector<bool>>(paths.size(), false);
  engine::FileWorker::instance().run(
      [paths = std::move(paths), decodes] {
        for (size_t i = 0; i < paths.size(); ++i) {
          (*decodes)[i] = engine::fileDecodesAsPicture(paths[i]);
        }
      },
      [self = engine::RefPtr<VXHttpSingleton>(this), cached = std::move(cached), decodes] {
        for (size_t i = 0; i < cached.size(); ++i) {
          if ((*decodes)[i]) {
            self->iconsArray.push_back(cached[i].name);
          } else {
            engine::log("imagePath no picture, download again:%s", cached[i].address.c_str());
            self->downloadQueue.push_back(cached[i].address);
          }
        }
        self->downloadTheIconsImage();
      });
}

void VXHttpSingleton::downloadTheIconsImage() {
  if (downloadQueue.empty()) {
    engine::log("image download over!!!");
    busy = false;
    return;
  }
  const std::string address = downloadQueue.front();
  downloadQueue.pop_front();
  engine::log("download image:%s", address.c_str());
  sendPictureRequest(address);
}

void VXHttpSingleton::sendPictureRequest(const std::string& address) {
  engine::HttpRequest request;
  request.type = engine::HttpRequest::Type::Get;
  request.url = address;
  request.tag = md5_hex::of(address);
  request.callback =
      [self = engine::RefPtr<VXHttpSingleton>(this)](const engine::HttpResponse& response) {
        self->httpRequestImageCompleted(nullptr, &response);
      };
  engine::HttpClient::instance().send(std::move(request));
}

void VXHttpSingleton::httpRequestImageCompleted(engine::Ref*,
                                                const engine::HttpResponse* response) {
  if (!response) return;
  if (!response->succeed) {
    engine::log("error response: %s", response->errorBuffer.c_str());
  } else if (!md5_hex::isDigest(response->tag)) {
    // Only our own digests name files; anything else could point outside the cache.
    engine::log("more apps: not saving an icon tagged \"%s\"", response->tag.c_str());
  } else {
    saveIcon(response->tag + kIconSuffix,
             std::string(response->body.begin(), response->body.end()));
    return;
  }
  downloadTheIconsImage();
}

void VXHttpSingleton::saveIcon(const std::string& name, std::string bytes) {
  // Decoded, written and synced on the file worker, so no frame waits for the disk; saved whole
  // or not at all, and only when it is a picture. The next icon is asked for once this one is
  // settled, so icons still become ready one by one in the order they arrived.
  engine::FileWorker::instance().writeAtomic(
      cachePath + name, std::move(bytes), &engine::decodesAsPicture,
      [self = engine::RefPtr<VXHttpSingleton>(this), name](engine::FileWorker::Outcome outcome) {
        if (outcome == engine::FileWorker::Outcome::Refused) {
          engine::log("more apps: icon %s is not a picture; not saved", name.c_str());
        } else {
          self->iconsArray.push_back(name);  // also when the file could not be written
        }
        self->downloadTheIconsImage();
      });
}
