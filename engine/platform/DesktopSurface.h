// The desktop drawing surface: an SDL window (or, headless, an offscreen renderer) and the
// translation of SDL events into touches, the back key and quit.
#pragma once

#include <string>

namespace engine {

class DesktopSurface {
 public:
  enum class Kind { Window, Offscreen };

  // A window when a display is there and OPPOSITES_HEADLESS is unset, else offscreen.
  // Sets the director's frame size and renderer. Answers false when neither can be made.
  static bool open(int width, int height, const std::string& title);
  static Kind kind();
  static bool isOpen();
  // Delivers pending window events to the director. Answers false after a quit request.
  static bool pumpEvents();
  static void close();
  static bool displayAvailable();
};

}  // namespace engine
