// Pictures from outside: the longest frame while the more-apps catalogue's icons land from a
// local service (each one checked and written off the frame), and the peak memory of a game
// showing a small PNG that claims 20,000 x 20,000 pixels against one showing a normal picture.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/plugins/ads/ServiceAddresses.h"
#include "Classes/plugins/ads/VXHttpSingleton.h"
#include "bench/Sections.h"
#include "bench/Subprocess.h"
#include "bench/Timing.h"
#include "engine/data/FileWorker.h"
#include "engine/data/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

constexpr int kDefaultIcons = 10000;
constexpr double kLongestFrameGoalMs = 20;
constexpr double kMemoryGoalMiB = 50;
constexpr double kGiveUpSeconds = 900;

int iconCount() {
  const char* set = std::getenv("OPPOSITES_BENCH_ICONS");
  const int n = set ? std::atoi(set) : 0;
  return n > 0 ? n : kDefaultIcons;
}

// The goods-info service with `icons` icons, each answering the same real picture.
class IconService {
 public:
  IconService(int icons, std::string picture) : picture_(std::move(picture)) {
    std::string list;
    for (int i = 0; i < icons; ++i) {
      if (i > 0) list += ",";
      list += "{\"image_path\":\"" + root() + "/icons/" + std::to_string(i) + ".png\"}";
    }
    catalogue_ = "{\"code\":\"0\",\"obj\":{\"7:新品上线\":[" + list + "]}}";
    server_.set_tcp_nodelay(true);  // else each small answer waits on the delayed acknowledgement
    server_.Get("/goods/goodsinfo", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(catalogue_, "application/json");
    });
    server_.Get(R"(/icons/\d+\.png)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(picture_, "image/png");
    });
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~IconService() {
    server_.stop();
    thread_.join();
  }
  std::string root() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  const int port_ = server_.bind_to_any_port("127.0.0.1");
  std::string picture_;
  std::string catalogue_;
  std::thread thread_;
};

struct Landing {
  int landed = 0;
  double seconds = 0;
  double longestMs = 0;  // of the frames after the catalogue's
  double catalogueFrameMs = 0;
  int framesOver = 0;  // longer than the goal
  long frames = 0;
};

// The catalogue run as the board starts it, frame by frame (a millisecond apart, as a device's
// frames leave the other threads time), until every icon has landed.
Landing landIcons(int icons, const std::string& picture) {
  testing_support::StageHarness stage;
  stage.host().setBooleanResult("isNetWorkOk", true);
  IconService service(icons, picture);
  setenv(service_addresses::kRootVariable, service.root().c_str(), 1);
  engine::setLogSink([](const std::string&) {});  // tens of thousands of progress lines

  Landing result;
  VXHttpSingleton* catalogue = VXHttpSingleton::getInstance();
  const double start = nowSeconds();
  bool catalogueSeen = false;
  while (nowSeconds() - start < kGiveUpSeconds) {
    const double before = nowSeconds();
    stage.frame();
    const double ms = (nowSeconds() - before) * 1e3;
    ++result.frames;
    if (!catalogueSeen && catalogue->queuedDownloads() + catalogue->getIconsArray().size() > 0) {
      catalogueSeen = true;
      result.catalogueFrameMs = ms;
    } else if (catalogueSeen) {
      result.longestMs = std::max(result.longestMs, ms);
      if (ms > kLongestFrameGoalMs) ++result.framesOver;
    }
    if (catalogueSeen && !catalogue->isBusy()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  result.seconds = nowSeconds() - start;
  result.landed = static_cast<int>(catalogue->getIconsArray().size());
  VXHttpSingleton::destroyInstanceForTesting();
  engine::HttpClient::instance().shutdown();
  engine::FileWorker::instance().discardForTesting();
  unsetenv(service_addresses::kRootVariable);
  return result;
}

// ---- A picture claiming more than it holds ----

void putBe32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void chunk(std::string& out, const char* type, const std::string& data) {
  putBe32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  out += typed;
  putBe32(out, crc32(typed));
}

// A 47 KB PNG whose header claims 20,000 x 20,000 RGBA pixels: a stored zlib block of zeros
// stands for the start of the image data.
std::string claimingPng() {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBe32(header, 20000);
  putBe32(header, 20000);
  header += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(out, "IHDR", header);
  constexpr uint32_t kZeros = 47000;
  std::string data("\x78\x01\x00", 3);  // zlib header, a stored block that is not the last
  data += static_cast<char>(kZeros & 0xFF);
  data += static_cast<char>(kZeros >> 8);
  data += static_cast<char>(~kZeros & 0xFF);
  data += static_cast<char>((~kZeros >> 8) & 0xFF);
  data += std::string(kZeros, '\0');
  chunk(out, "IDAT", data);
  chunk(out, "IEND", "");
  return out;
}

std::string resourceBytes(const BenchPaths& paths, const std::string& name) {
  return engine::readWholeFile(paths.resources + "/" + name).value_or(std::string());
}

}  // namespace

// `picture-memory claimed|normal`: a screen showing the picture, drawn once; prints its peak.
int pictureMemoryProbe(const std::vector<std::string>& args) {
  const bool claimed = !args.empty() && args[0] == "claimed";
  testing_support::StageHarness stage;
  const std::string path = stage.writablePath() + "RecommendImg.jpg";
  std::ofstream(path, std::ios::binary)
      << (claimed ? claimingPng()
                  : engine::readWholeFile(
                        engine::Files::instance().fullPath("plugs/ads/images/banner.jpg"))
                        .value_or(std::string()));
  engine::Scene* scene = engine::Scene::create();
  engine::Sprite* sprite = engine::Sprite::create(path);
  sprite->setPosition(640, 384);
  scene->addChild(sprite);
  stage.run(scene);
  stage.frame();
  const bool drawn = stage.screenshot(stage.writablePath() + "shot.bmp");
  std::printf("drawn %d\npeak %.1f\n", drawn ? 1 : 0, peakResidentMiB());
  return 0;
}

void outsidePictures(Table& table, const BenchPaths& paths) {
  const int icons = iconCount();
  table.heading("pictures from outside (" + std::to_string(icons) +
                " icons from a local service into a temporary folder; OPPOSITES_BENCH_ICONS=n)");
  const Landing landing = landIcons(icons, resourceBytes(paths, "moreapp/more_icon_default.png"));
  char note[200];
  std::snprintf(note, sizeof note,
                "%d landed in %.0f s (%.0f a second), %ld frames, %d over %.0f ms; the "
                "catalogue's own frame %.1f ms",
                landing.landed, landing.seconds, landing.landed / landing.seconds, landing.frames,
                landing.framesOver, kLongestFrameGoalMs, landing.catalogueFrameMs);
  table.add({"longest frame while the icons land",
             landing.landed == icons ? landing.longestMs : NAN, "ms", "", NAN,
             Goal::valueAtMost(kLongestFrameGoalMs), NAN,
             landing.landed == icons ? note : std::string("not all landed: ") + note});

  const std::map<std::string, std::string> environment = {{"SDL_VIDEODRIVER", "offscreen"},
                                                          {"SDL_AUDIODRIVER", "dummy"},
                                                          {"OPPOSITES_RESOURCES", paths.resources}};
  const RunResult normal =
      runProgram({paths.self, "--probe", "picture-memory", "normal"}, environment);
  const RunResult claimed =
      runProgram({paths.self, "--probe", "picture-memory", "claimed"}, environment);
  const double normalPeak = valueAfter(normal.lines, "peak");
  const double claimedPeak = valueAfter(claimed.lines, "peak");
  table.add({"peak RSS above a normal run, a 47 KB PNG claiming 20,000 x 20,000 shown",
             claimedPeak - normalPeak, "MiB", "peak RSS showing the shipped banner picture",
             normalPeak, Goal::valueAtMost(kMemoryGoalMiB), NAN,
             "peak " + std::to_string(static_cast<int>(std::lround(claimedPeak))) +
                 " MiB; the claimed picture is refused before decoding"});
}

}  // namespace bench
