// The play-through inside the JVM: org.opposites.bench.PlayThroughProbe calls nativePlay once
// the game has launched, and the script steps frames through the same surface calls the host
// makes (native_surface::render() is what nativeRender runs), paced at 60 Hz on the host's frame
// thread. Built into a library of its own beside the game's, so the game library stays as shipped.
#include <jni.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "Classes/app/HostEvents.h"
#include "bench/PlayThrough.h"
#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "jni/NativeSurface.h"

namespace {

double monotonic() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void sleepUntil(double when) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(when);
  t.tv_nsec = static_cast<long>((when - static_cast<double>(t.tv_sec)) * 1e9);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
  }
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double statusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0) return std::stod(line.substr(length)) / 1024.0;
  }
  return 0;
}

class HostedPlayer : public bench::Player {
 public:
  static constexpr double kFrame = 1.0 / 60;

  HostedPlayer() : deadline_(monotonic()) {}

  void screen(const std::string& name) override {
    settle();
    auto found = index_.find(name);
    if (found == index_.end()) {
      found = index_.emplace(name, figures_.size()).first;
      figures_.push_back({name, {}, 0, 0});
      peaks_.push_back(0);
      texturePeaks_.push_back(0);
    }
    current_ = found->second;
  }

  bool frame() override {
    // Paced as the host's frame loop paces: a fixed deadline every 1/60 s, started afresh when
    // far behind.
    const double now = monotonic();
    if (deadline_ > now) sleepUntil(deadline_);
    if (now - deadline_ > kFrame) deadline_ = now;
    const double t0 = monotonic();
    const bool alive = native_surface::render();
    const double t1 = monotonic();
    deadline_ += kFrame;
    if (current_ < figures_.size()) {
      figures_[current_].frameMs.push_back((t1 - t0) * 1e3);
      // The process's own peak, read every frame, so the screen it was reached in is known
      // (a decode's pixels on a worker rise and fall between two samples of the resident size).
      if (const double hwm = statusMiB("VmHWM:"); hwm > highest_) {
        highest_ = hwm;
        highestIn_ = current_;
      }
      if (++frames_ % 30 == 0) {
        peaks_[current_] = std::max(peaks_[current_], statusMiB("VmRSS:"));
        texturePeaks_[current_] =
            std::max(texturePeaks_[current_],
                     static_cast<double>(engine::Texture::livePixelBytes()) / (1 << 20));
      }
    }
    return alive;
  }

  void press(float x, float y) override {
    const Pixel p = toPixels(x, y);
    native_surface::touchBegan(0, p.x, p.y);
  }
  void move(float x, float y) override {
    const Pixel p = toPixels(x, y);
    native_surface::touchMoved(0, p.x, p.y);
  }
  void release(float x, float y) override {
    const Pixel p = toPixels(x, y);
    native_surface::touchEnded(0, p.x, p.y);
  }
  void backKey() override { native_surface::keyBack(); }
  void endVideo() override { host_events::videoEnded(); }

  void print() {
    settle();
    double cpu = 0, wall = 0;
    for (size_t i = 0; i < figures_.size(); ++i) {
      std::printf("%s\n", bench::figuresLine(figures_[i]).c_str());
      std::printf("rss|%s|%.1f\n", figures_[i].name.c_str(), peaks_[i]);
      std::printf("textures|%s|%.1f\n", figures_[i].name.c_str(), texturePeaks_[i]);
      cpu += figures_[i].cpuSeconds;
      wall += figures_[i].wallSeconds;
    }
    std::printf("frames %llu\n", frames_);
    std::printf("cpu-per-second %.4f\n", wall > 0 ? cpu / wall : 0.0);
    std::printf("peak %.2f\n", statusMiB("VmHWM:"));
    if (highestIn_ < figures_.size())
      std::printf("peak-in|%s\n", figures_[highestIn_].name.c_str());
    std::fflush(stdout);
  }

 private:
  struct Pixel {
    float x, y;
  };
  static Pixel toPixels(float x, float y) {
    const engine::Director& d = engine::Director::instance();
    const engine::Size design = d.getDesignSize(), frame = d.getFrameSize();
    return {x * frame.width / design.width, (design.height - y) * frame.height / design.height};
  }

  // What the screen that was current used since it became so.
  void settle() {
    const double wall = monotonic(), cpu = cpuSeconds();
    if (current_ < figures_.size()) {
      figures_[current_].wallSeconds += wall - wallMark_;
      figures_[current_].cpuSeconds += cpu - cpuMark_;
    }
    wallMark_ = wall;
    cpuMark_ = cpu;
  }

  std::vector<bench::ScreenFigures> figures_;
  std::vector<double> peaks_;
  std::vector<double> texturePeaks_;  // MiB of pixels in live textures
  std::map<std::string, size_t> index_;
  size_t current_ = static_cast<size_t>(-1);
  double highest_ = 0;
  size_t highestIn_ = static_cast<size_t>(-1);
  double deadline_;
  double wallMark_ = 0, cpuMark_ = 0;
  unsigned long long frames_ = 0;
};

}  // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_org_opposites_bench_PlayThroughProbe_nativePlay(JNIEnv*,
                                                                                           jclass) {
  // Headless hosts draw only for screenshots; the play-through draws every frame everywhere.
  engine::Director::instance().setDrawEveryFrame(true);
  HostedPlayer player;
  const bool ok = bench::playThrough(player);
  player.print();
  return ok ? JNI_TRUE : JNI_FALSE;
}
