// What the surface natives do, apart from JNI: the first initialisation starts the game, later
// ones reload the drawing state; each render advances one frame.
#pragma once

#include <string>

namespace native_surface {

void init(int width, int height);
bool render();  // false once the main loop has ended
void setFixedStep(double seconds);
void pause();
void resume();

}  // namespace native_surface
