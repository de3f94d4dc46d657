#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/render/BmpFile.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/RotatedCopy.h"
#include "engine/render/ScaledCopy.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Sizes and corners this close to a whole pixel are taken as that pixel: the float maths of a
// rotation answers 31.99998 for a 32-pixel sprite, which SDL would truncate to 31 and stretch.
constexpr float kSnap = 1e-3f;

// Float to int for pixel maths, clamped far outside any output so the conversion is defined.
int truncated(float v) {
  return static_cast<int>(v < -1e9f ? -1e9f : v > 1e9f ? 1e9f : v);
}

int floorToInt(float v) {
  const int i = truncated(v);
  return i - (v < static_cast<float>(i));
}

int ceilToInt(float v) {
  const int i = truncated(v);
  return i + (v > static_cast<float>(i));
}

float snapToPixel(float v) {
  // Adding and taking away 1.5 * 2^23 rounds to the nearest whole number. Far beyond 2^22 the
  // result is off, but then by at least a unit of the float's last place, so `v` stays as it is.
  constexpr float kRound = 12582912.0f;
  const float whole = (v + kRound) - kRound;
  return std::fabs(v - whole) < kSnap ? whole : v;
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
  const int swX = truncated(d.x), swY = truncated(d.y);
  const PixelBox software{swX, swY, swX + truncated(d.w), swY + truncated(d.h)};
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

// SDL's software renderer (offscreen drawing, screenshots) fails on huge quads: a copy that is
// turned, flipped, or stretched across the output's edge goes through a surface the size of its
// whole destination (gigabytes for a huge one), two triangles making an upright rectangle are
// turned back into such a copy, and its triangle filler reads outside the texture once a tinted
// triangle covers about 2^30 square pixels. Little the game shows comes near these sizes (a wide
// backdrop scaled up, a broken particle file): larger copies are cut to the texels that can reach
// the output (as triangles where that cuts nothing), and quads larger still, or reaching far out,
// or not made of numbers at all, are not drawn.
constexpr float kLargestCopy = 4096;      // pixels, either side
constexpr float kLargestArea = 1 << 28;   // square pixels, a quarter of where filling fails
constexpr float kFarthestCorner = 32768;  // pixels from the output's origin

bool withinReach(Vec2 p) {
  return std::fabs(p.x) <= kFarthestCorner && std::fabs(p.y) <= kFarthestCorner;  // NaN fails
}

// Whether an OpenGL renderer's driver rasterises on the CPU (Mesa's llvmpipe and softpipe, the
// old swrast): its context is current right after the renderer is made.
bool drawsOnTheCpu(const char* rendererName) {
  if (!rendererName || std::strncmp(rendererName, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (std::strstr(text, cpu)) return true;
  }
  return false;
}

// Whether a GPU's driver could be there: on Linux, a DRM render node. Elsewhere, assumed.
bool gpuDevicePresent() {
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software && *software && std::strcmp(software, "0") != 0) return false;
#ifdef __linux__
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// Every renderer alive, for textures to tell when they go (main thread, as all drawing).
std::vector<Renderer*>& liveRenderers() {
  static auto* live = new std::vector<Renderer*>();
  return *live;
}

}  // namespace

Renderer::Renderer() {
  liveRenderers().push_back(this);
}

void Renderer::forgetTexture(const Texture* texture) {
  for (Renderer* r : liveRenderers()) {
    for (DrawItem& item : r->lastDrawn_.items) item.gone = item.gone || item.image == texture;
    // Calls of the frame drawn last, which become the kept ones when the next frame begins.
    if (r->keepPending_) {
      for (DrawItem& item : r->frame_.items()) item.gone = item.gone || item.image == texture;
    }
  }
}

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
  // Without a GPU device the GL driver can only draw on the CPU: no GL context is made at all
  // (its compiler alone would stay in memory).
  SDL_Renderer* renderer =
      gpuDevicePresent() ? SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info;
  if (!renderer || (SDL_GetRendererInfo(renderer, &info) == 0 && drawsOnTheCpu(info.name))) {
    // A GL driver that draws on the CPU draws every pixel of every frame, on many threads, and
    // keeps a compiler in memory; SDL's software renderer on the window's own pixels draws and
    // shows only what changed. A window that had a GL context is made again without it.
    if (renderer) {
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(r->window_);
      r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, SDL_WINDOW_RESIZABLE);
    }
    // The window's pixels go to the display as they are (shared memory on X11), not through
    // a GL texture of their own, which SDL would otherwise draw on that same CPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = r->window_ ? SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  }
  if (!renderer) {
    log("renderer: cannot create a renderer (%s)", SDL_GetError());
    return nullptr;
  }
  r->adoptRenderer(renderer);
  return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  // Pixels from calloc stay untouched (and take no memory) until a frame is drawn: headless
  // runs draw only when asked for a screenshot. SDL would clear a surface of its own at once.
  const size_t bytes = static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4;
  r->targetPixels_ = bytes ? std::calloc(bytes, 1) : nullptr;
  if (r->targetPixels_) {
    r->target_ = SDL_CreateRGBSurfaceWithFormatFrom(r->targetPixels_, width, height, 32, width * 4,
                                                    SDL_PIXELFORMAT_ARGB8888);
  }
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
  const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE);
  // Stretching with linear filtering costs nothing on a GPU and smooths the stretched backdrops;
  // where the pixels are made on the CPU (SDL's software renderer, or a GL driver that emulates
  // a GPU) it costs per pixel, so those sample nearest.
  filter_ = software_ || (known && drawsOnTheCpu(info.name)) ? TextureFilter::Nearest
                                                             : TextureFilter::Linear;
  // Pictures this renderer could not draw are refused before they are decoded.
  setLargestPicture(drawableSides(renderer));
  updateOutput();
}

Renderer::~Renderer() {
  std::vector<Renderer*>& live = liveRenderers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (renderer_) Texture::dropRendererCopies(renderer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  std::free(targetPixels_);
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
  shownRight_ = static_cast<float>(outputW_ + 2);
  shownBottom_ = static_cast<float>(outputH_ + 2);
}

namespace {
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y &&
         a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a;
}

bool sameVertices(const SDL_Vertex* a, const SDL_Vertex* b) {
  for (int v = 0; v < 4; ++v) {
    if (!sameVertex(a[v], b[v])) return false;
  }
  return true;
}
}  // namespace

// ---- Collecting a frame ----

void Renderer::beginFrame() {
  if (keepPending_) {
    LastDrawn& last = lastDrawn_;
    last.items.swap(frame_.items());
    last.vertices.swap(frame_.vertices());
    last.width = outputW_;
    last.height = outputH_;
    last.valid = true;
    keepPending_ = false;
  }
  updateOutput();
  // The software renderer's own pixels: the offscreen surface, or a window's surface.
  drawTarget_ = target_ ? target_ : software_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
  frame_.clear();
  covers_ = 0;
  blackOnly_ = 0;
  lastTexture_ = nullptr;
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
  // Most sprites keep their axes along the output's: no square roots for them.
  const bool alongAxes = exY == 0 && downX == 0;
  const float lenX = alongAxes ? std::fabs(exX) : std::sqrt(exX * exX + exY * exY);
  const float lenDown = alongAxes ? std::fabs(downY) : std::sqrt(downX * downX + downY * downY);
  if (lenX < 1e-4f || lenDown < 1e-4f) return;
  if (!(std::fabs(exX * downY - exY * downX) <= kLargestArea)) return;
  // The quad's corners, as m.apply() gives them for (0, 0), (w, 0), (0, h) and (w, h): the axes
  // are finite here, so their products with 0 add nothing (and along the output's axes the
  // corners share two x and two y values).
  if (alongAxes ? !withinReach({m.tx, m.ty}) || !withinReach({exX + m.tx, -downY + m.ty})
                : !withinReach({m.tx, m.ty}) || !withinReach({exX + m.tx, exY + m.ty}) ||
                      !withinReach({-downX + m.tx, -downY + m.ty}) ||
                      !withinReach({(exX - downX) + m.tx, (exY - downY) + m.ty})) {
    return;
  }

  DrawItem& item = frame_.addCopy(
      texture,
      SDL_Rect{static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
               static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)},
      color, opacity, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  const OpacityMap& opacityMap = texture->opacity();
  // Linear filtering reads texels beside a sheet frame's edge: only whole images stay opaque.
  item.opaque = !additive && opacity == 255 && opacityMap.hasOpaqueParts() &&
                opacityMap.covers(item.src.x, item.src.y, item.src.w, item.src.h) &&
                (filter_ == TextureFilter::Nearest ||
                 (item.src.x == 0 && item.src.y == 0 && item.src.w == texture->pixelsWide() &&
                  item.src.h == texture->pixelsHigh()));
  if (opacityMap.allBlack()) {
    item.blackOnly = true;
    ++blackOnly_;
  }

  // Upright and unflipped, as most sprites are: what collectTurnedOrSkewed() comes to for them,
  // without the turning and the flips.
  const bool fitsCopy = lenX <= kLargestCopy && lenDown <= kLargestCopy;
  if (alongAxes && exX > 0 && downY > 0 && !flipX && !flipY && fitsCopy) {
    const Vec2 centre = m.apply(Vec2(size.width / 2, size.height / 2));
    const float w = snapToPixel(lenX), h = snapToPixel(lenDown);
    const float x = snapToPixel(centre.x - w / 2), y = snapToPixel(centre.y - h / 2);
    item.dst = SDL_FRect{x, y, w, h};
    item.plain = true;
    if (item.opaque) {
      item.cover = surelyWritten(item.dst);
      if (!item.cover.empty()) ++covers_;
    }
    item.hidden = !(x < shownRight_ && y < shownBottom_ && x + w > -2 && y + h > -2);
    return;
  }
  collectTurnedOrSkewed(item, m, rect, size, flipX, flipY);
}

void Renderer::markTexturesInUse() const {
  Texture::lookBegins();
  for (const DrawItem& item : frame_.items()) {
    if (item.image && !item.hidden) item.image->markInUse();
  }
}

// Copies past 4096 pixels would go as triangles, and SDL 2.26's software triangle filler reads
// outside a large texture (a 4,000 x 300 picture at 1.25 faults): the copy is cut to the texels
// that can reach the output, the same quad shifted and shortened, which is an ordinary copy once
// it is small enough. False when nothing is cut off (all of it may show, or none, or its texels
// are that large): it then goes as triangles, as before.
bool Renderer::cutToOutput(DrawItem& item, const Affine& m, const Rect& rect, Size size, bool flipX,
                           bool flipY) {
  const float columns = rect.size.width, rows = rect.size.height;
  if (!(columns >= 1 && rows >= 1) || !(std::fabs(m.a * m.d - m.b * m.c) > 0)) return false;
  // The output, with a pixel or two to spare each way, in the node's own units.
  constexpr float kSpare = 2;
  const Rect shown =
      m.inverse().applyToRect(Rect(-kSpare, -kSpare, static_cast<float>(outputW_) + 2 * kSpare,
                                   static_cast<float>(outputH_) + 2 * kSpare));
  // Whole texels counted from the node's left and bottom edges.
  const float texelW = size.width / columns, texelH = size.height / rows;
  const float c0 = std::clamp(std::floor(shown.minX() / texelW), 0.0f, columns);
  const float c1 = std::clamp(std::ceil(shown.maxX() / texelW), 0.0f, columns);
  const float r0 = std::clamp(std::floor(shown.minY() / texelH), 0.0f, rows);
  const float r1 = std::clamp(std::ceil(shown.maxY() / texelH), 0.0f, rows);
  if (c0 >= c1 || r0 >= r1) return false;  // none of it can show: the triangles are hidden
  if (c0 == 0 && c1 == columns && r0 == 0 && r1 == rows) return false;
  // The texture's rows run down from its top edge; flips mirror which texels the node's edges
  // show.
  const Rect part(flipX ? rect.maxX() - c1 : rect.minX() + c0,
                  flipY ? rect.minY() + r0 : rect.maxY() - r1, c1 - c0, r1 - r0);
  item.src = SDL_Rect{static_cast<int>(part.origin.x), static_cast<int>(part.origin.y),
                      static_cast<int>(part.size.width), static_cast<int>(part.size.height)};
  // Linear filtering reads texels beside a part's edge: only whole images stay opaque.
  item.opaque = item.opaque && filter_ == TextureFilter::Nearest;
  Affine shift;
  shift.tx = c0 * texelW;
  shift.ty = r0 * texelH;
  // Each cut takes away a row or a column at least: cutting the part again ends.
  collectTurnedOrSkewed(item, m.concat(shift), part, Size((c1 - c0) * texelW, (r1 - r0) * texelH),
                        flipX, flipY);
  return true;
}

// Turned, flipped, skewed or very large copies: out of line, so the upright path above stays
// small (fewer registers to save and restore for every sprite).
void Renderer::collectTurnedOrSkewed(DrawItem& item, const Affine& m, const Rect& rect, Size size,
                                     bool flipX, bool flipY) {
  // As drawTexture() found them.
  const float exX = m.a * size.width, exY = m.b * size.width;
  const float downX = -m.c * size.height, downY = -m.d * size.height;
  const bool alongAxes = exY == 0 && downX == 0;
  const float dot = alongAxes ? 0.0f : exX * downX + exY * downY;
  const float lenX = alongAxes ? std::fabs(exX) : std::sqrt(exX * exX + exY * exY);
  const float lenDown = alongAxes ? std::fabs(downY) : std::sqrt(downX * downX + downY * downY);
  const bool fitsCopy = lenX <= kLargestCopy && lenDown <= kLargestCopy;
  Texture* texture = item.image;
  if (std::fabs(dot) <= 1e-3f * lenX * lenDown && fitsCopy) {
    // Rotation with axis scales and flips: the fast path.
    const Vec2 centre = m.apply(Vec2(size.width / 2, size.height / 2));
    const bool upright = exY == 0 && exX > 0;
    const double angle = upright ? 0.0 : std::atan2(exY, exX) * 180.0 / M_PI;
    const float cross = exX * downY - exY * downX;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip ^= SDL_FLIP_HORIZONTAL;
    if (flipY != (cross < 0)) flip ^= SDL_FLIP_VERTICAL;
    const float w = snapToPixel(lenX), h = snapToPixel(lenDown);
    const float x = snapToPixel(centre.x - w / 2), y = snapToPixel(centre.y - h / 2);
    item.dst = SDL_FRect{x, y, w, h};
    item.angle = angle;
    item.flipMode = static_cast<uint8_t>(flip);
    item.plain = flip == SDL_FLIP_NONE && (upright || isPlainCopy(angle, item.flip()));
    if (item.plain) {
      if (item.opaque) {
        item.cover = surelyWritten(item.dst);
        if (!item.cover.empty()) ++covers_;
      }
      // As touched() would find, without working out the box.
      item.hidden = !(x < shownRight_ && y < shownBottom_ && x + w > -2 && y + h > -2);
      return;
    } else {
      // The corners lie at the centre plus or minus half of each image axis.
      const float halfW = (std::fabs(exX) + std::fabs(downX)) / 2;
      const float halfH = (std::fabs(exY) + std::fabs(downY)) / 2;
      item.footprint =
          around(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH, 2);
    }
    item.hidden = item.footprint.clippedTo(outputW_, outputH_).empty();
    return;
  }
  if (!fitsCopy && cutToOutput(item, m, rect, size, flipX, flipY)) return;
  // Skewed (or very large) quad: two triangles.
  item.kind = DrawItem::Kind::Geometry;
  const float tw = static_cast<float>(texture->pixelsWide());
  const float th = static_cast<float>(texture->pixelsHigh());
  float u0 = rect.minX() / tw, u1 = rect.maxX() / tw;
  float v0 = rect.minY() / th, v1 = rect.maxY() / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Vertex>& verts = frame_.vertices();
  item.firstVertex = static_cast<uint32_t>(verts.size());
  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 p = m.apply(Vec2(x, y));
    verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, white, SDL_FPoint{u, v}});
  };
  vertex(0, size.height, u0, v0);
  vertex(size.width, size.height, u1, v0);
  vertex(size.width, 0, u1, v1);
  vertex(0, 0, u0, v1);
  // A corner moved by a 64th of a pixel keeps an upright rectangle two triangles for SDL.
  verts[item.firstVertex + 1].position.x += 1.0f / 64;
  item.footprint = boundsOfQuad(verts.data() + item.firstVertex);
  item.hidden = item.footprint.clippedTo(outputW_, outputH_).empty();
}

void Renderer::fillRect(const Affine& nodeToWorld, Size size, Color3B color, uint8_t opacity) {
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  const Affine m = toPixels_.concat(nodeToWorld);
  const SDL_Color c{color.r, color.g, color.b, opacity};
  DrawItem& item = frame_.add();
  item.kind = DrawItem::Kind::Geometry;
  std::vector<SDL_Vertex>& verts = frame_.vertices();
  item.firstVertex = static_cast<uint32_t>(verts.size());
  auto vertex = [&](float x, float y) {
    const Vec2 p = m.apply(Vec2(x, y));
    verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
  };
  vertex(0, 0);
  vertex(size.width, 0);
  vertex(size.width, size.height);
  vertex(0, size.height);
  item.footprint = boundsOfQuad(verts.data() + item.firstVertex);
  item.hidden = item.footprint.clippedTo(outputW_, outputH_).empty();
}

// ---- Handing a frame to SDL ----

bool Renderer::endFrame() {
  presentSeconds_ = 0;
  matched_ = shortcuts_.skipUnchanged || shortcuts_.onlyChangedParts ? callsAsLastDrawn() : 0;
  if (shortcuts_.skipUnchanged && sameAsLastDrawn()) {
    ++counters_.unchanged;
    return false;
  }
  // A software output keeps its pixels from one frame to the next: where little changed, only
  // those parts are drawn again (and, in a window, shown).
  std::vector<SDL_Rect> parts;
  const bool partly = software_ && shortcuts_.onlyChangedParts && changedParts(parts);
  drawCollected(partly ? &parts : nullptr);
  if (shortcuts_.skipUnchanged || shortcuts_.onlyChangedParts) keepAsLastDrawn();
  if (partly) ++counters_.partial;
  const auto beforeShowing = std::chrono::steady_clock::now();
  if (window_ && software_ && partly) {
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, parts.data(), static_cast<int>(parts.size()));
  } else if (window_) {
    SDL_RenderPresent(renderer_);
  }
  if (window_) {
    presentSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - beforeShowing).count();
  }
  return true;
}

namespace {
bool overlapsBox(const PixelBox& a, const PixelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Copies drawn only by parts that hold all of them that shows: SDL stretches a copy that a clip
// cuts with other rounding than the whole copy, and turned or flipped copies (the renderer's own,
// or SDL's through a surface of their own) are drawn whole, whatever the clip.
bool drawnWhole(const DrawItem& item, int width, int height) {
  if (item.kind != DrawItem::Kind::Copy) return false;
  if (!item.plain) return true;
  const bool stretched =
      static_cast<int>(item.dst.w) != item.src.w || static_cast<int>(item.dst.h) != item.src.h;
  const bool inside = item.dst.x >= 0 && item.dst.y >= 0 && item.dst.x + item.dst.w <= width &&
                      item.dst.y + item.dst.h <= height;
  return stretched && !(inside && item.blend() == SDL_BLENDMODE_BLEND);
}
}  // namespace

bool Renderer::overlaps(const PixelBox& a, const PixelBox& b) {
  return overlapsBox(a, b);
}

bool Renderer::changedParts(std::vector<SDL_Rect>& parts) const {
  const LastDrawn& last = lastDrawn_;
  if (!last.valid || last.width != outputW_ || last.height != outputH_) return false;
  const std::vector<DrawItem>& items = frame_.items();
  const std::vector<SDL_Vertex>& vertices = frame_.vertices();
  // Calls are matched by their place in the frame: where one differs (or has no match), what it
  // covered then and what it covers now are drawn again. The first ones were found the same as
  // they came.
  std::vector<PixelBox> boxes;
  auto add = [&](const PixelBox& b) {
    const PixelBox c = b.clippedTo(outputW_, outputH_);
    if (!c.empty()) boxes.push_back(c);
  };
  const size_t count = std::max(items.size(), last.items.size());
  for (size_t i = matched_; i < count; ++i) {
    const bool before = i < last.items.size(), now = i < items.size();
    if (before && now) {
      const DrawItem& a = items[i];
      const DrawItem& b = last.items[i];
      bool same = a.sameInputs(b);
      if (same && a.kind == DrawItem::Kind::Geometry) {
        for (uint32_t v = 0; v < 4 && same; ++v) {
          same = sameVertex(vertices[a.firstVertex + v], last.vertices[b.firstVertex + v]);
        }
      }
      if (same) continue;
    }
    if (before) add(last.items[i].touched());
    if (now) add(items[i].touched());
  }
  // Boxes that meet become one; too many, or most of the output, and the whole frame is drawn.
  constexpr size_t kMostParts = 12;
  const long output = static_cast<long>(outputW_) * outputH_;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i) {
      for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
        if (!overlapsBox(boxes[i], boxes[j])) continue;
        boxes[i] = unite(boxes[i], boxes[j]);
        boxes.erase(boxes.begin() + static_cast<long>(j));
        merged = true;
      }
    }
    // Grown over the copies drawn whole (growing may make boxes meet again).
    for (size_t i = 0; i < boxes.size() && !merged; ++i) {
      for (const DrawItem& item : items) {
        if (item.hidden || !drawnWhole(item, outputW_, outputH_)) continue;
        const PixelBox whole = item.touched().clippedTo(outputW_, outputH_);
        if (overlapsBox(whole, boxes[i]) && !boxes[i].contains(whole)) {
          boxes[i] = unite(boxes[i], whole);
          merged = true;
        }
      }
    }
    if (boxes.size() > kMostParts) return false;
  }
  long area = 0;
  for (const PixelBox& b : boxes) area += b.area();
  if (boxes.empty() || 2 * area > output) return false;
  parts.clear();
  for (const PixelBox& b : boxes) parts.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return true;
}

size_t Renderer::callsAsLastDrawn() const {
  const LastDrawn& last = lastDrawn_;
  if (!last.valid || last.width != outputW_ || last.height != outputH_) return 0;
  const std::vector<DrawItem>& items = frame_.items();
  const std::vector<SDL_Vertex>& vertices = frame_.vertices();
  const size_t count = std::min(items.size(), last.items.size());
  const DrawItem* now = items.data();
  const DrawItem* before = last.items.data();
  size_t i = 0;
  for (; i < count; ++i) {
    const DrawItem& a = now[i];
    if (!a.sameInputs(before[i])) break;
    if (a.kind == DrawItem::Kind::Geometry) {
      // Same firstVertex: the same place in both lists of vertices.
      const uint32_t v = a.firstVertex;
      if (last.vertices.size() < v + 4u || !sameVertices(&vertices[v], &last.vertices[v])) break;
    }
  }
  return i;
}

bool Renderer::sameAsLastDrawn() const {
  const LastDrawn& last = lastDrawn_;
  return matched_ == frame_.items().size() && last.items.size() == matched_ &&
         last.vertices.size() == frame_.vertices().size();
}

void Renderer::drawCollected(const std::vector<SDL_Rect>* parts) {
  const bool skipHidden = shortcuts_.skipHidden;
  // Calls off the output are marked as they come; the pass is needed only under covers.
  // Drawing them all after collecting them all is no slower than drawing each as it comes:
  // the scene's walk and SDL's copies each keep their own working set in the caches.
  if (skipHidden && covers_ > 0) frame_.hideCovered(outputW_, outputH_);
  if (skipHidden && blackOnly_ > 0) frame_.hideBlackOnBlack(outputW_, outputH_);
  if (!parts) {
    drawItems(nullptr);
    return;
  }
  // Only the parts that changed: each drawn whole, every call under it in order, so every pixel
  // comes out as a whole frame's drawing makes it.
  for (const SDL_Rect& part : *parts) {
    SDL_RenderSetClipRect(renderer_, &part);
    drawItems(&part);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawItems(const SDL_Rect* part) {
  const bool skipHidden = shortcuts_.skipHidden;
  // Copies are most of every frame: their way to SDL is written out here, with what it reads
  // held in locals (SDL's calls would make the compiler read the members again each time).
  SDL_Renderer* const renderer = renderer_;
  const TextureFilter filter = filter_;
  const bool unblend = shortcuts_.unblendOpaque;
  const bool ownScaled = shortcuts_.ownScaledCopies && drawTarget_ &&
                         scaled_copy::handlesTarget(drawTarget_->format->format);
  const bool ownRotated = shortcuts_.ownRotatedCopies && drawTarget_;
  const PixelBox box =
      part ? PixelBox{part->x, part->y, part->x + part->w, part->y + part->h} : PixelBox{};
  // Counted in locals, added once at the end.
  DrawCounters counted;
  for (const DrawItem& item : frame_.items()) {
    if (item.hidden && skipHidden) {
      ++counted.hidden;
      continue;
    }
    if (part && !overlaps(item.touched(), box)) continue;
    if (item.kind != DrawItem::Kind::Copy) {
      submit(item, part);
      continue;
    }
    SDL_Texture* t = item.image->sdlTexture(renderer, filter);
    if (!t) continue;
    const bool unblended = item.opaque && unblend;
    ++counted.copies;
    counted.unblended += unblended;
    if (item.plain) {
      if (ownScaled &&
          (static_cast<int>(item.dst.w) != item.src.w ||
           static_cast<int>(item.dst.h) != item.src.h) &&
          drawScaledCopy(t, item, unblended, part)) {
        ++counted.ownScaled;
        continue;
      }
      setTextureState(t, item.color, item.alpha, unblended ? SDL_BLENDMODE_NONE : item.blend());
      SDL_RenderCopyF(renderer, t, &item.src, &item.dst);  // what RenderCopyExF comes to
      continue;
    }
    if (ownRotated && drawRotatedCopy(t, item, unblended, part)) {
      ++counted.ownRotated;
      continue;
    }
    setTextureState(t, item.color, item.alpha, unblended ? SDL_BLENDMODE_NONE : item.blend());
    SDL_RenderCopyExF(renderer, t, &item.src, &item.dst, item.angle, nullptr, item.flip());
  }
  counters_.copies += counted.copies;
  counters_.hidden += counted.hidden;
  counters_.unblended += counted.unblended;
  counters_.ownScaled += counted.ownScaled;
  counters_.ownRotated += counted.ownRotated;
}

inline void Renderer::setTextureState(SDL_Texture* t, Color3B color, uint8_t alpha,
                                      SDL_BlendMode blend) {
  // Runs of calls on one texture with one state (particles, tiles) set it once. Only the last
  // texture is remembered, and only within a frame, so a texture made anew is always set.
  if (t == lastTexture_ && color == lastColor_ && alpha == lastAlpha_ && blend == lastBlend_)
    return;
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_SetTextureBlendMode(t, blend);
  lastTexture_ = t;
  lastColor_ = color;
  lastAlpha_ = alpha;
  lastBlend_ = blend;
}

// SDL's software blitter runs its whole blending formula for every pixel of a stretched copy;
// the renderer computes the same pixels itself, cheaply where they are opaque or clear. Only where
// SDL would take that path: a stretched copy wholly inside the offscreen target (SDL stretches
// copies that cross the edge through a temporary surface, with other arithmetic).
bool Renderer::drawScaledCopy(SDL_Texture* t, const DrawItem& item, bool unblended,
                              const SDL_Rect* clip) {
  if (item.blend() != SDL_BLENDMODE_BLEND) return false;  // additive: SDL's way
  // The destination as SDL's software renderer rounds it: truncated.
  const SDL_Rect dst{truncated(item.dst.x), truncated(item.dst.y), truncated(item.dst.w),
                     truncated(item.dst.h)};
  if (dst.w == item.src.w && dst.h == item.src.h) return false;  // not stretched
  if (dst.w <= 0 || dst.h <= 0 || dst.x < 0 || dst.y < 0 || dst.x + dst.w > drawTarget_->w ||
      dst.y + dst.h > drawTarget_->h) {
    return false;
  }
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
      !scaled_copy::handlesTexture(format)) {
    return false;
  }
  if (item.src.x < 0 || item.src.y < 0 || item.src.w <= 0 || item.src.h <= 0 ||
      item.src.x + item.src.w > w || item.src.y + item.src.h > h) {
    return false;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
  SDL_RenderFlush(renderer_);  // what SDL still holds goes first, in order
  scaled_copy::draw(pixels, pitch, format, item.src, drawTarget_, dst, item.color, item.alpha,
                    !unblended, clip);
  SDL_UnlockTexture(t);
  return true;
}

// SDL's software renderer turns a copy through two or three temporary surfaces, the last the size
// of the turned picture's bounding box (fresh pages from the system for a large one, every frame);
// the renderer computes the same pixels straight onto the target, clipped to it.
bool Renderer::drawRotatedCopy(SDL_Texture* t, const DrawItem& item, bool unblended,
                               const SDL_Rect* clip) {
  rotated_copy::Copy copy;
  int access = 0;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  if (SDL_QueryTexture(t, &copy.format, &access, &copy.textureWidth, &copy.textureHeight) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureScaleMode(t, &scale) != 0 ||
      scale != SDL_ScaleModeNearest) {
    return false;
  }
  copy.src = item.src;
  copy.dst = item.dst;
  copy.angle = item.angle;
  copy.flip = item.flip();
  copy.color = item.color;
  copy.alpha = item.alpha;
  copy.blend = unblended ? SDL_BLENDMODE_NONE : item.blend();
  if (item.image) copy.opacity = &item.image->opacity();
  if (!rotated_copy::handles(copy, drawTarget_)) return false;
  void* pixels = nullptr;
  if (SDL_LockTexture(t, nullptr, &pixels, &copy.pitch) != 0) return false;
  copy.pixels = pixels;
  SDL_RenderFlush(renderer_);  // what SDL still holds goes first, in order
  rotated_copy::draw(copy, drawTarget_, clip);
  SDL_UnlockTexture(t);
  return true;
}

// Clears and quads; copies go their own way in endFrame().
void Renderer::submit(const DrawItem& item, const SDL_Rect* part) {
  switch (item.kind) {
    case DrawItem::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      if (part) {  // SDL clears the whole output, whatever the clip
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, part);
      } else {
        SDL_RenderClear(renderer_);
      }
      return;
    case DrawItem::Kind::Copy:
      return;  // endFrame() hands copies to SDL itself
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
      setTextureState(t, item.color, item.alpha, item.blend());
      SDL_RenderGeometry(renderer_, t, verts, 4, kQuadIndices, 6);
      ++counters_.geometry;
      return;
    }
  }
}

bool Renderer::screenshot(const std::string& path) {
  const int w = outputWidth(), h = outputHeight();
  const bool bmp = path.size() >= 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
  if (bmp && target_ && bmp_file::reads(target_)) {
    // The offscreen pixels are the frame: written out as they are, once what was drawn is in.
    SDL_RenderFlush(renderer_);
    if (bmp_file::writeFrom(target_, path)) return true;
    log("screenshot: cannot write %s", path.c_str());
    return false;
  }
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels,
                                 rgb->pitch) == 0 &&
            (bmp ? SDL_SaveBMP(rgb, path.c_str()) : IMG_SavePNG(rgb, path.c_str())) == 0;
  if (!ok) log("screenshot: cannot write %s (%s)", path.c_str(), SDL_GetError());
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace engine
