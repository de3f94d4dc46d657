#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("renderer: no display (%s)", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE);
  if (!r->window_) {
    log("renderer: cannot open a window (%s)", SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    log("renderer: cannot create a renderer (%s)", SDL_GetError());
    return nullptr;
  }
  return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->target_) {
    log("renderer: cannot create an offscreen surface (%s)", SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
  if (!r->renderer_) {
    log("renderer: cannot create a software renderer (%s)", SDL_GetError());
    return nullptr;
  }
  return r;
}

Renderer::~Renderer() {
  if (renderer_) Texture::dropRendererCopies(renderer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
}

int Renderer::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Affine Renderer::designToPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  float sx = static_cast<float>(w) / designSize_.width;
  float sy = static_cast<float>(h) / designSize_.height;
  return Affine{sx, 0, 0, -sy, 0, static_cast<float>(h)};
}

void Renderer::beginFrame() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void Renderer::endFrame() {
  if (window_) SDL_RenderPresent(renderer_);
}

void Renderer::drawTexture(Texture* texture, const Rect& rect, const Affine& nodeToWorld, Size size,
                           Color3B color, uint8_t opacity, bool flipX, bool flipY, bool additive) {
  if (!texture || opacity == 0 || size.width <= 0 || size.height <= 0) return;
  SDL_Texture* sdlTexture = texture->sdlTexture(renderer_);
  if (!sdlTexture) return;
  SDL_SetTextureColorMod(sdlTexture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(sdlTexture, opacity);
  SDL_SetTextureBlendMode(sdlTexture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

  const Affine m = designToPixels().concat(nodeToWorld);
  // Image axes in pixels: x along the texture's rows, "down" from the texture's top edge.
  const float exX = m.a * size.width, exY = m.b * size.width;
  const float downX = -m.c * size.height, downY = -m.d * size.height;
  const float dot = exX * downX + exY * downY;
  const float lenX = std::sqrt(exX * exX + exY * exY);
  const float lenDown = std::sqrt(downX * downX + downY * downY);
  if (lenX < 1e-4f || lenDown < 1e-4f) return;

  const SDL_Rect src{static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                     static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)};
  if (std::fabs(dot) <= 1e-3f * lenX * lenDown) {
    // Rotation with axis scales and flips: the fast path.
    const Vec2 centre = m.apply(Vec2(size.width / 2, size.height / 2));
    const double angle = std::atan2(exY, exX) * 180.0 / M_PI;
    const float cross = exX * downY - exY * downX;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip ^= SDL_FLIP_HORIZONTAL;
    if (flipY != (cross < 0)) flip ^= SDL_FLIP_VERTICAL;
    const SDL_FRect dst{centre.x - lenX / 2, centre.y - lenDown / 2, lenX, lenDown};
    SDL_RenderCopyExF(renderer_, sdlTexture, &src, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++counters_.copies;
    return;
  }
  // Skewed quad: two triangles.
  const float tw = static_cast<float>(texture->pixelsWide());
  const float th = static_cast<float>(texture->pixelsHigh());
  float u0 = rect.minX() / tw, u1 = rect.maxX() / tw;
  float v0 = rect.minY() / th, v1 = rect.maxY() / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color c{255, 255, 255, 255};
  auto vertex = [&](float x, float y, float u, float v) {
    Vec2 p = m.apply(Vec2(x, y));
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, v}};
  };
  SDL_Vertex verts[4] = {vertex(0, size.height, u0, v0), vertex(size.width, size.height, u1, v0),
                         vertex(size.width, 0, u1, v1), vertex(0, 0, u0, v1)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, sdlTexture, verts, 4, indices, 6);
  ++counters_.geometry;
}

void Renderer::fillRect(const Affine& nodeToWorld, Size size, Color3B color, uint8_t opacity) {
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  const Affine m = designToPixels().concat(nodeToWorld);
  const SDL_Color c{color.r, color.g, color.b, opacity};
  auto vertex = [&](float x, float y) {
    Vec2 p = m.apply(Vec2(x, y));
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}};
  };
  SDL_Vertex verts[4] = {vertex(0, 0), vertex(size.width, 0), vertex(size.width, size.height),
                         vertex(0, size.height)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, verts, 4, indices, 6);
  ++counters_.fills;
}

bool Renderer::screenshot(const std::string& pngPath) {
  const int w = outputWidth(), h = outputHeight();
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels,
                                 rgb->pitch) == 0 &&
            IMG_SavePNG(rgb, pngPath.c_str()) == 0;
  if (!ok) log("screenshot: cannot write %s (%s)", pngPath.c_str(), SDL_GetError());
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace engine
