// A frame's draw calls replayed straight through SDL the plain way: every call drawn, blended,
// with textures made as a plain SDL program makes them (the file decoded by SDL_image and handed
// to SDL_CreateTextureFromSurface). The anchor for the engine's own drawing of the same frame.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
class Texture;
}

namespace bench {

class RawReplay {
 public:
  explicit RawReplay(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RawReplay();
  RawReplay(const RawReplay&) = delete;
  RawReplay& operator=(const RawReplay&) = delete;

  // Takes the frame's calls (hidden ones too) and makes textures for images not seen before.
  void capture(const engine::DrawList& frame);
  // Every call blended; or, as a careful plain program draws, the opaque backdrops that cover the
  // whole output unblended (and the rest blended).
  void draw(bool backdropsUnblended = false) const;
  size_t calls() const { return items_.size(); }

 private:
  SDL_Texture* plainTexture(engine::Texture* image);

  SDL_Renderer* renderer_;
  std::map<const engine::Texture*, SDL_Texture*> textures_;
  std::vector<engine::DrawItem> items_;
  std::vector<bool> backdrop_;  // by item: an opaque copy over the whole output
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace bench
