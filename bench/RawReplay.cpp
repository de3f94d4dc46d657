/*
 * Keeps a copy of one captured frame and plays it back through SDL. capture() must come before
 * draw(), since it fills the item, vertex and backdrop lists and makes the textures that draw()
 * looks up. Textures stay cached by image across captures, so a later capture of the same images
 * creates none.
 */
#include "bench/RawReplay.h"

#include <SDL_image.h>

#include "engine/data/Files.h"
#include "engine/render/Texture.h"

namespace bench {

// The renderer must outlive this object, because SDL frees a renderer's textures along with it.
RawReplay::~RawReplay() {
  for (auto& entry : textures_) {
    if (entry.second) SDL_DestroyTexture(entry.second);
  }
}

SDL_Texture* RawReplay::plainTexture(engine::Texture* image) {
  auto found = textures_.find(image);
  if (found != textures_.end()) return found->second;
  SDL_Surface* surface = nullptr;
  const std::string file = engine::Files::instance().fullPath(image->name());
  if (engine::Files::instance().exists(file)) surface = IMG_Load(file.c_str());
  SDL_Texture* texture = nullptr;
  if (surface) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
  } else if (SDL_Surface* own = image->surface()) {  // made in memory: labels, test images
    texture = SDL_CreateTextureFromSurface(renderer_, own);
  }
  // A null result is stored too, so an image that gave no texture is not tried again.
  textures_[image] = texture;
  return texture;
}

void RawReplay::capture(const engine::DrawList& frame) {
  items_ = frame.items();
  vertices_ = frame.vertices();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  backdrop_.clear();
  for (const engine::DrawItem& item : items_) {
    if (item.image) plainTexture(item.image);
    // One flag per item, pushed even for clears and geometry, so draw() can index both lists with
    // the same i.
    backdrop_.push_back(item.kind == engine::DrawItem::Kind::Copy && item.opaque &&
                        item.cover.contains(engine::PixelBox{0, 0, w, h}));
  }
}

void RawReplay::draw(bool backdropsUnblended) const {
  // Two triangles, 0-1-2 and 0-2-3, share the diagonal 0-2 and make a quad from four vertices.
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (size_t i = 0; i < items_.size(); ++i) {
    const engine::DrawItem& item = items_[i];
    switch (item.kind) {
      case engine::DrawItem::Kind::Clear:
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        break;
      case engine::DrawItem::Kind::Copy: {
        SDL_Texture* t = textures_.at(item.image);
        if (!t) break;
        // Colour, alpha and blend mode stay on the texture, and items may share one, so each is
        // set again before every copy.
        SDL_SetTextureColorMod(t, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(t, item.alpha);
        SDL_SetTextureBlendMode(
            t, backdropsUnblended && backdrop_[i] ? SDL_BLENDMODE_NONE : item.blend());
        SDL_RenderCopyExF(renderer_, t, &item.src, &item.dst, item.angle, nullptr, item.flip());
        break;
      }
      case engine::DrawItem::Kind::Geometry: {
        const SDL_Vertex* v = vertices_.data() + item.firstVertex;
        if (!item.image) {
          // With no texture, SDL blends geometry by the renderer's draw mode.
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
          break;
        }
        SDL_Texture* t = textures_.at(item.image);
        if (!t) break;
        SDL_SetTextureColorMod(t, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(t, item.alpha);
        SDL_SetTextureBlendMode(t, item.blend());
        SDL_RenderGeometry(renderer_, t, v, 4, kQuad, 6);
        break;
      }
    }
  }
}

}  // namespace bench
