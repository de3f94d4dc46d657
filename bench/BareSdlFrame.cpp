// The anchors made of SDL2 alone, nothing of ours:
//   bare_sdl_frame launch SHOT.bmp   an SDL software renderer on a memory surface (no video
//                                     driver, as the headless game draws) draws one frame, reads
//                                     it back into a BMP, stamps the clock and leaves;
//   bare_sdl_frame window SECONDS     a window with SDL's accelerated renderer draws one opaque
//                                     full-screen texture a frame at 60 Hz, unblended, as a
//                                     careful program does; prints its CPU seconds per second
//                                     and its peak resident memory.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 6, "VmHWM:") == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

SDL_Surface* backdrop(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<Uint8>(x / 5);
      row[3 * x + 1] = static_cast<Uint8>(y / 3);
      row[3 * x + 2] = static_cast<Uint8>((x + y) / 8);
    }
  }
  return s;
}

int launch(const char* shotPath) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box{100, 100, 400, 300};
  SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 24, SDL_PIXELFORMAT_RGB24);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
  SDL_SaveBMP(shot, shotPath);
  std::printf("frame %.6f\n", now());
  std::fflush(stdout);
  _Exit(0);  // as the others: the teardown is not part of the figure
}

int window(double seconds) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 768, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_Surface* pixels = backdrop(1280, 768);
  SDL_Texture* t = r && pixels ? SDL_CreateTextureFromSurface(r, pixels) : nullptr;
  if (!t) return 1;
  SDL_FreeSurface(pixels);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  auto frame = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
  };
  constexpr double kWarmUp = 1.0, kFrame = 1.0 / 60;
  double next = now();
  const double begin = next;
  double cpuStart = -1, wallStart = 0;
  for (;;) {
    const double at = now();
    if (cpuStart < 0 && at - begin >= kWarmUp) {
      cpuStart = cpuSeconds();
      wallStart = at;
    }
    if (cpuStart >= 0 && at - wallStart >= seconds) break;
    frame();
    next += kFrame;
    const double wait = next - now();
    if (wait > 0) {
      const timespec pause{0, static_cast<long>(wait * 1e9)};
      nanosleep(&pause, nullptr);
    }
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(r, &info);
  std::printf("cpu %.4f\npeak %.2f\nrenderer %s\n", (cpuSeconds() - cpuStart) / (now() - wallStart),
              peakMiB(), info.name);
  std::fflush(stdout);
  _Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "launch") == 0) return launch(argv[2]);
  if (argc > 2 && std::strcmp(argv[1], "window") == 0) return window(std::atof(argv[2]));
  std::fprintf(stderr, "usage: %s launch SHOT.bmp | window SECONDS\n", argv[0]);
  return 2;
}
