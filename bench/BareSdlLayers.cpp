// The anchor for the rotated layers: a plain SDL2 program (SDL and SDL_image only, the C
// library's allocator as it comes) drawing a backdrop and four turning pictures with SDL's
// software renderer, the calls the engine makes for the same scene.
//
//   opposites_bare_sdl_layers RESOURCES FRAMES   prints "frame MS" for each frame
#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/RotatedLayers.h"

namespace {

double nowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string root = std::string(argv[1]) + "/";
  const int frames = std::atoi(argv[2]);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof(one), &one);

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, bench::kLayersWidth, bench::kLayersHeight,
                                                       32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) return 1;
  SDL_Texture* backdrop = nullptr;
  SDL_Texture* layers[bench::kLayerCount] = {};
  int sizes[bench::kLayerCount][2] = {};
  for (int i = -1; i < bench::kLayerCount; ++i) {
    SDL_Surface* image = IMG_Load((root + (i < 0 ? bench::kBackdrop : bench::kLayers[i])).c_str());
    if (!image) return 1;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, image);
    if (!t) return 1;
    if (i < 0) {
      SDL_SetTextureBlendMode(t,
                              SDL_BLENDMODE_NONE);  // opaque: a careful program does not blend it
      backdrop = t;
    } else {
      layers[i] = t;
      sizes[i][0] = image->w;
      sizes[i][1] = image->h;
    }
    SDL_FreeSurface(image);
  }
  for (int frame = -3; frame < frames; ++frame) {
    const double t0 = nowMs();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_FRect whole{0, 0, static_cast<float>(bench::kLayersWidth),
                          static_cast<float>(bench::kLayersHeight)};
    SDL_RenderCopyF(renderer, backdrop, nullptr, &whole);
    for (int i = 0; i < bench::kLayerCount; ++i) {
      const float w = static_cast<float>(sizes[i][0]), h = static_cast<float>(sizes[i][1]);
      const SDL_FRect dst{bench::kLayersWidth / 2.0f - w / 2, bench::kLayersHeight / 2.0f - h / 2,
                          w, h};
      SDL_RenderCopyExF(renderer, layers[i], nullptr, &dst, bench::layerAngle(i, frame), nullptr,
                        SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
    if (frame >= 0) std::printf("frame %.4f\n", nowMs() - t0);
  }
  std::fflush(stdout);
  _Exit(0);  // as the other probes: the teardown is not part of the figure
}
