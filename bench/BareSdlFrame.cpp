// The anchor for the launch: a bare SDL2 program that opens an (offscreen) window and renderer,
// draws one frame, reads it back into a BMP, stamps the clock and leaves.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1280, 768, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box{100, 100, 400, 300};
  SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 24, SDL_PIXELFORMAT_RGB24);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
  SDL_SaveBMP(shot, argc > 1 ? argv[1] : "/dev/null");
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("frame %.6f\n", std::chrono::duration<double>(now).count());
  std::fflush(stdout);
  _Exit(0);  // as the others: the teardown is not part of the figure
}
