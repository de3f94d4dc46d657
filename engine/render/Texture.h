// A decoded image, kept in memory as a surface so the renderer can (re)create its GPU copy.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public Ref {
 public:
  // Takes ownership of the surface. `name` is the path it was loaded from (for logs and dumps).
  static Texture* createWithSurface(SDL_Surface* surface, const std::string& name);
  // Decodes an image file (absolute path); null with a log line when it cannot.
  static Texture* createFromFile(const std::string& fullPath, const std::string& name);
  ~Texture() override;

  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  const std::string& name() const { return name_; }
  SDL_Surface* surface() const { return surface_; }

  // The renderer-side copy, created on first use; dropped when the drawing context is lost.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  void dropRendererCopy();
  // Every live texture forgets its copy made by `renderer` (before that renderer is destroyed),
  // or every copy when `renderer` is null (drawing context lost).
  static void dropRendererCopies(SDL_Renderer* renderer);
  static size_t liveCount();

 private:
  Texture() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string name_;
};

}  // namespace engine
