// Drawing 1,000 sprites to the offscreen renderer through the engine, against the same quads
// drawn directly with SDL. Goal: engine / raw at most 1.15.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Both benchmarks share these constants and the same placements, so their times can be divided by
// each other.
constexpr int kSprites = 1000;
constexpr int kSize = 32;

engine::Texture* makeTexture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  return engine::Texture::createWithSurface(s, "bench");
}

struct Placement {
  float x, y, angle;
};

// Fixed multipliers scatter the sprites the same way on each run, with no random source. Centres
// stay within x 20 to 1259 and y 20 to 747: i = 1 gives (57, 73) at 7 degrees.
std::vector<Placement> placements() {
  std::vector<Placement> out;
  for (int i = 0; i < kSprites; ++i) {
    out.push_back({static_cast<float>((i * 37) % 1240 + 20),
                   static_cast<float>((i * 53) % 728 + 20), static_cast<float>((i * 7) % 360)});
  }
  return out;
}

// Building the scene and stepping once happen before the timing loop, so only beginFrame, visit
// and endFrame are timed. The director is one shared instance, so it is reset on entry and again
// on exit, and its renderer is dropped at the end.
void BM_EngineSprites(benchmark::State& state) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  auto renderer = engine::Renderer::createOffscreen(1280, 768);
  director.setRenderer(std::move(renderer));
  engine::RefPtr<engine::Texture> texture(makeTexture());
  engine::Scene* scene = engine::Scene::create();
  for (const Placement& p : placements()) {
    engine::Sprite* s = engine::Sprite::createWithTexture(texture.get());
    s->setPosition(p.x, p.y);
    s->setRotation(p.angle);
    scene->addChild(s);
  }
  director.runWithScene(scene);
  director.step(1.0 / 60);
  for (auto _ : state) {
    director.renderer()->beginFrame();
    scene->visit(*director.renderer(), engine::Affine(), 255);
    director.renderer()->endFrame();
  }
  director.reset();
  director.setRenderer(nullptr);
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMicrosecond);

void BM_RawSdlSprites(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  engine::RefPtr<engine::Texture> texture(makeTexture());
  // An SDL texture belongs to one renderer, so this loop makes its own from the same pixels.
  SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(renderer, texture->surface());
  SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
  const std::vector<Placement> all = placements();
  const SDL_Rect src{0, 0, kSize, kSize};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Placement& p : all) {
      SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
      SDL_SetTextureAlphaMod(sdlTexture, 255);
      // The engine places a sprite by its centre with y upwards, SDL by its top left corner with y
      // downwards. A centre of (57, 73) becomes a corner of (41, 679).
      const SDL_FRect dst{p.x - kSize / 2.0f, 768 - p.y - kSize / 2.0f, kSize, kSize};
      SDL_RenderCopyExF(renderer, sdlTexture, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
    }
  }
  // The order matters: the texture belongs to the renderer, and the renderer draws into the
  // surface.
  SDL_DestroyTexture(sdlTexture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_RawSdlSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
