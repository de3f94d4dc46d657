// The more-apps board: a signboard with one app icon drops in from the top edge and swings; every
// 16 s it is pulled up, takes the catalogue's next icon and drops in again. A tap on the icon
// (also while the board moves: the menu moves with it) asks the host for its more-apps view.
// A screen that wants the board adds the layer to itself.
#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class VXMoreIconLayer : public engine::Layer {
 public:
  static constexpr const char* kBoardImage = "moreapp/more_board.png";
  static constexpr const char* kDefaultIcon = "moreapp/more_icon_default.png";
  static constexpr const char* kTapSound = "moreapp/more.mp3";
  static constexpr int kTag = 1;  // the board, its menu and the icon item
  static constexpr double kWaitSeconds = 16;

  static VXMoreIconLayer* createTheMoreIcon();
  bool init() override;
  const char* typeName() const override { return "VXMoreIconLayer"; }

  void actionTheBoardDown();
  void actionTheBoardRepeat();
  void actionTheBoardUp();
  void callBackTheBoardUp();
  void callBackTheBoardUpFinished();
  void changeTheIconImage();
  void setTheIconImage(const std::string& path);
  void menuItemSelected(engine::MenuItem* item);

  engine::Sprite* getBoard() const { return board; }
  engine::MenuItemSprite* getIconItem() const { return iconItem; }

 private:
  float restingY() const { return winSize.height + dropFactor * 60; }
  float hiddenY() const { return winSize.height + dropFactor * 400; }

  engine::MenuItemSprite* iconItem = nullptr;
  engine::Sprite* board = nullptr;
  float boardX = 100;
  engine::Size winSize;
  float dropFactor = 0.5f;
};
