// The rotated-layers scene, shared by the engine's probe and the plain SDL program it is measured
// against: the celebration's backdrop and its four pictures, each turning at its own pace, on a
// 1280 x 768 software target.
#pragma once

namespace bench {

constexpr int kLayersWidth = 1280, kLayersHeight = 768;
constexpr int kLayerCount = 4;
constexpr const char* kBackdrop = "ListenGame/image/winLayer/winbg-ipad.png";
constexpr const char* kLayers[kLayerCount] = {
    "ListenGame/image/winLayer/win5-ipad.png",
    "ListenGame/image/winLayer/win4-ipad.png",
    "ListenGame/image/winLayer/win3-ipad.png",
    "ListenGame/image/winLayer/win2-ipad.png",
};

// Degrees, clockwise on the screen, of layer `i` in frame `frame`: alternate directions.
inline double layerAngle(int i, int frame) {
  const double angle = 7 + i * 40 + frame * 1.7;
  return i % 2 == 0 ? angle : -angle;
}

}  // namespace bench
