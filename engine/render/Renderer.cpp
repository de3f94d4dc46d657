#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Sizes and corners this close to a whole pixel are taken as that pixel: the float maths of a
// rotation answers 31.99998 for a 32-pixel sprite, which SDL would truncate to 31 and stretch.
constexpr float kSnap = 1e-3f;

float snapToPixel(float v) {
  const float whole = std::nearbyint(v);
  return std::fabs(v - whole) < kSnap ? whole : v;
}

int floorToInt(float v) {
  return static_cast<int>(std::floor(v));
}

int ceilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}

// Pixels a call may touch, from its extent in output pixels; the margin takes in how each
// backend rounds edges (truncation in software, pixel centres on the GPU, rotation's rounding).
PixelBox around(float minX, float minY, float maxX, float maxY, int margin) {
  return {floorToInt(minX) - margin, floorToInt(minY) - margin, ceilToInt(maxX) + margin,
          ceilToInt(maxY) + margin};
}

// Pixels an axis-aligned copy surely writes on every backend: the software renderer writes the
// truncated rectangle, a GPU the pixels whose centres lie inside; the cover is where both agree.
PixelBox surelyWritten(const SDL_FRect& d) {
  const int swX = static_cast<int>(d.x), swY = static_cast<int>(d.y);
  const PixelBox software{swX, swY, swX + static_cast<int>(d.w), swY + static_cast<int>(d.h)};
  const PixelBox centres{ceilToInt(d.x - 0.5f), ceilToInt(d.y - 0.5f), ceilToInt(d.x + d.w - 0.5f),
                         ceilToInt(d.y + d.h - 0.5f)};
  return {std::max(software.x0, centres.x0), std::max(software.y0, centres.y0),
          std::min(software.x1, centres.x1), std::min(software.y1, centres.y1)};
}

// SDL draws these as a plain copy, without its rotation path.
bool isPlainCopy(double angle, SDL_RendererFlip flip) {
  return flip == SDL_FLIP_NONE && static_cast<int>(angle / 360) == angle / 360;
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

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
  SDL_Renderer* renderer = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    log("renderer: cannot create a renderer (%s)", SDL_GetError());
    return nullptr;
  }
  r->adoptRenderer(renderer);
  return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->target_) {
    log("renderer: cannot create an offscreen surface (%s)", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(r->target_);
  if (!renderer) {
    log("renderer: cannot create a software renderer (%s)", SDL_GetError());
    return nullptr;
  }
  r->adoptRenderer(renderer);
  return r;
}

void Renderer::adoptRenderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  filter_ = software_ ? TextureFilter::Nearest : TextureFilter::Linear;
  updateOutput();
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

void Renderer::updateOutput() {
  SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
  const float sx = static_cast<float>(outputW_) / designSize_.width;
  const float sy = static_cast<float>(outputH_) / designSize_.height;
  toPixels_ = Affine{sx, 0, 0, -sy, 0, static_cast<float>(outputH_)};
}

// ---- Collecting a frame ----

void Renderer::beginFrame() {
  updateOutput();
  frame_.clear();
  // The clear is a call like the others: a frame whose backdrop covers the output skips it.
  DrawItem& clear = frame_.add();
  clear.kind = DrawItem::Kind::Clear;
  clear.footprint = {0, 0, outputW_, outputH_};
}

void Renderer::drawTexture(Texture* texture, const Rect& rect, const Affine& nodeToWorld, Size size,
                           Color3B color, uint8_t opacity, bool flipX, bool flipY, bool additive) {
  if (!texture || opacity == 0 || size.width <= 0 || size.height <= 0) return;
  const Affine m = toPixels_.concat(nodeToWorld);
  // Image axes in pixels: x along the texture's rows, "down" from the texture's top edge.
  const float exX = m.a * size.width, exY = m.b * size.width;
  const float downX = -m.c * size.height, downY = -m.d * size.height;
  const float dot = exX * downX + exY * downY;
  const float lenX = std::sqrt(exX * exX + exY * exY);
  const float lenDown = std::sqrt(downX * downX + downY * downY);
  if (lenX < 1e-4f || lenDown < 1e-4f) return;

  DrawItem& item = frame_.add();
  item.image = texture;
  item.blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  item.color = color;
  item.alpha = opacity;
  item.src = SDL_Rect{static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                      static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)};
  item.opaque = !additive && opacity == 255 &&
                texture->opacity().covers(item.src.x, item.src.y, item.src.w, item.src.h);

  if (std::fabs(dot) <= 1e-3f * lenX * lenDown) {
    // Rotation with axis scales and flips: the fast path.
    const Vec2 centre = m.apply(Vec2(size.width / 2, size.height / 2));
    const double angle = std::atan2(exY, exX) * 180.0 / M_PI;
    const float cross = exX * downY - exY * downX;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip ^= SDL_FLIP_HORIZONTAL;
    if (flipY != (cross < 0)) flip ^= SDL_FLIP_VERTICAL;
    const float w = snapToPixel(lenX), h = snapToPixel(lenDown);
    item.dst = SDL_FRect{snapToPixel(centre.x - w / 2), snapToPixel(centre.y - h / 2), w, h};
    item.angle = angle;
    item.flip = static_cast<SDL_RendererFlip>(flip);
    if (isPlainCopy(angle, item.flip)) {
      item.footprint = around(item.dst.x, item.dst.y, item.dst.x + w, item.dst.y + h, 1);
      if (item.opaque) item.cover = surelyWritten(item.dst);
    } else {
      const double radians = angle * M_PI / 180.0;
      const float c = static_cast<float>(std::fabs(std::cos(radians)));
      const float s = static_cast<float>(std::fabs(std::sin(radians)));
      const float halfW = (w * c + h * s) / 2, halfH = (w * s + h * c) / 2;
      item.footprint =
          around(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH, 2);
    }
    return;
  }
  // Skewed quad: two triangles.
  item.kind = DrawItem::Kind::Geometry;
  const float tw = static_cast<float>(texture->pixelsWide());
  const float th = static_cast<float>(texture->pixelsHigh());
  float u0 = rect.minX() / tw, u1 = rect.maxX() / tw;
  float v0 = rect.minY() / th, v1 = rect.maxY() / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Vertex>& verts = frame_.vertices();
  item.firstVertex = verts.size();
  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 p = m.apply(Vec2(x, y));
    verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, white, SDL_FPoint{u, v}});
  };
  vertex(0, size.height, u0, v0);
  vertex(size.width, size.height, u1, v0);
  vertex(size.width, 0, u1, v1);
  vertex(0, 0, u0, v1);
  item.footprint = boundsOfQuad(verts.data() + item.firstVertex);
}

void Renderer::fillRect(const Affine& nodeToWorld, Size size, Color3B color, uint8_t opacity) {
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  const Affine m = toPixels_.concat(nodeToWorld);
  const SDL_Color c{color.r, color.g, color.b, opacity};
  DrawItem& item = frame_.add();
  item.kind = DrawItem::Kind::Geometry;
  std::vector<SDL_Vertex>& verts = frame_.vertices();
  item.firstVertex = verts.size();
  auto vertex = [&](float x, float y) {
    const Vec2 p = m.apply(Vec2(x, y));
    verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
  };
  vertex(0, 0);
  vertex(size.width, 0);
  vertex(size.width, size.height);
  vertex(0, size.height);
  item.footprint = boundsOfQuad(verts.data() + item.firstVertex);
}

// ---- Handing a frame to SDL ----

void Renderer::endFrame() {
  if (shortcuts_.skipHidden) frame_.hideCovered(outputW_, outputH_);
  for (const DrawItem& item : frame_.items()) {
    if (item.hidden && shortcuts_.skipHidden) {
      ++counters_.hidden;
      continue;
    }
    submit(item);
  }
  if (window_) SDL_RenderPresent(renderer_);
}

void Renderer::submit(const DrawItem& item) {
  switch (item.kind) {
    case DrawItem::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      return;
    case DrawItem::Kind::Copy: {
      SDL_Texture* t = item.image->sdlTexture(renderer_, filter_);
      if (!t) return;
      const bool unblended = item.opaque && shortcuts_.unblendOpaque;
      SDL_SetTextureColorMod(t, item.color.r, item.color.g, item.color.b);
      SDL_SetTextureAlphaMod(t, item.alpha);
      SDL_SetTextureBlendMode(t, unblended ? SDL_BLENDMODE_NONE : item.blend);
      SDL_RenderCopyExF(renderer_, t, &item.src, &item.dst, item.angle, nullptr, item.flip);
      ++counters_.copies;
      if (unblended) ++counters_.unblended;
      return;
    }
    case DrawItem::Kind::Geometry: {
      const SDL_Vertex* verts = frame_.vertices().data() + item.firstVertex;
      if (!item.image) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, verts, 4, kQuadIndices, 6);
        ++counters_.fills;
        return;
      }
      SDL_Texture* t = item.image->sdlTexture(renderer_, filter_);
      if (!t) return;
      SDL_SetTextureColorMod(t, item.color.r, item.color.g, item.color.b);
      SDL_SetTextureAlphaMod(t, item.alpha);
      SDL_SetTextureBlendMode(t, item.blend);
      SDL_RenderGeometry(renderer_, t, verts, 4, kQuadIndices, 6);
      ++counters_.geometry;
      return;
    }
  }
}

bool Renderer::screenshot(const std::string& path) {
  const int w = outputWidth(), h = outputHeight();
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) return false;
  const bool bmp = path.size() >= 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels,
                                 rgb->pitch) == 0 &&
            (bmp ? SDL_SaveBMP(rgb, path.c_str()) : IMG_SavePNG(rgb, path.c_str())) == 0;
  if (!ok) log("screenshot: cannot write %s (%s)", path.c_str(), SDL_GetError());
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace engine
