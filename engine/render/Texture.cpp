#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::unordered_set<Texture*>& liveTextures() {
  static auto* live = new std::unordered_set<Texture*>();
  return *live;
}
}  // namespace

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name) {
  if (!surface) return nullptr;
  Texture* t = new Texture();
  liveTextures().insert(t);
  t->surface_ = surface;
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->name_ = name;
  t->autorelease();
  return t;
}

Texture* Texture::createFromFile(const std::string& fullPath, const std::string& name) {
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (!loaded) {
    log("missing image: %s (%s)", name.c_str(), IMG_GetError());
    return nullptr;
  }
  return createWithSurface(loaded, name);
}

Texture::~Texture() {
  liveTextures().erase(this);
  dropRendererCopy();
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
  if (texture_ && owner_ == renderer) return texture_;
  dropRendererCopy();
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!texture_) {
    log("texture: cannot upload %s (%s)", name_.c_str(), SDL_GetError());
    return nullptr;
  }
  owner_ = renderer;
  return texture_;
}

void Texture::dropRendererCopy() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
}

}  // namespace engine

namespace engine {

void Texture::dropRendererCopies(SDL_Renderer* renderer) {
  for (Texture* t : liveTextures()) {
    if (!renderer || t->owner_ == renderer) t->dropRendererCopy();
  }
}

size_t Texture::liveCount() {
  return liveTextures().size();
}

}  // namespace engine
