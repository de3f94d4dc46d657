// The win celebration that ends the listen game and the sea-and-beach game: a backdrop, four
// images turning in alternate directions and the lion, all at z 101 above the game, with the win
// sound; five seconds later the game's own way back to the menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ImagePrefetch.h"

namespace engine {
class Node;
}

struct CelebrationParams {
  // Run first, before anything else (the listen game closes its touches; null for none).
  std::function<void()> closeTouches;
  // Run 5 s later on the layer; never, if the scene is left before.
  std::function<void()> backMenu;
};

// Stops the music, plays the win sound and adds the six sprites to `layer`. The lion's frames
// come from "ListenGame/image/winLayer/s13winlionimg-ipad.plist", which the layer loads itself.
void playWinCelebration(engine::Node* layer, const CelebrationParams& params);

namespace celebration {
constexpr int kZOrder = 101;
constexpr double kSecondsToMenu = 5.0;
constexpr char kLionSheet[] = "ListenGame/image/winLayer/s13winlionimg-ipad.plist";
constexpr char kLionPicture[] = "ListenGame/image/winLayer/s13winlionimg-ipad.png";
constexpr char kWinSound[] = "ListenGame/mp3/tgfgameWin.ogg";
// Its backdrop and turning pictures (the lion's sheet is the layer's own): a game that can end
// in the celebration has them decoded ahead.
const std::vector<std::string>& images();
// Held by a game from the moment its celebration is scheduled (seconds before it starts): the
// pictures, the lion's included, get their renderer copies ahead instead of in its first frame.
engine::ImagePrefetch soon();
}  // namespace celebration
