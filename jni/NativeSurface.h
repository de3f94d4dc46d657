// What the surface natives do, apart from JNI: the first initialisation starts the game, later
// ones reload the drawing state; each render advances one frame. Touches and the back key given
// by the host reach the game unless input is held.
#pragma once

#include <string>

namespace native_surface {

void init(int width, int height);
bool render();  // false once the main loop has ended
void setFixedStep(double seconds);
void pause();
void resume();

// Window pixels, y down, as the engine's own input.
void touchBegan(int id, float x, float y);
void touchMoved(int id, float x, float y);
void touchEnded(int id, float x, float y);
void touchCancelled(int id, float x, float y);
bool keyBack();  // true when a screen handled it
// While held (a host window covers the game) no touch or key reaches the game, from the window
// or from the calls above; the touches in progress are cancelled now.
void holdInput(bool held);
// The back-key and Space presses the hold kept from the game's window since the last call.
int takeHeldKeyPresses();

}  // namespace native_surface
