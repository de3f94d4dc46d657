package org.opposites.desktop;

import com.vexmora.nativetools.AndroidToolsForNative;
import org.opposites.engine.EngineNative;

/**
 * The natives the desktop host calls: the game's three host-facing ones and the lifecycle and
 * input calls a device's host makes around its own screens. Behind an interface so the host logic
 * runs without the library. Call them on the frame thread, between frames.
 */
public interface NativeCalls {
  void playMovieEnd();

  void closeApp();

  void cancelCloseApp();

  /** The app goes to the background, as when the device's video player covers it. */
  void enterBackground();

  void enterForeground();

  /** While held, no touch or key reaches the game; touches in progress are cancelled. */
  void holdInput(boolean held);

  /** The back-key and Space presses the hold kept from the game's window since the last call. */
  int takeHeldKeyPresses();

  NativeCalls LIBRARY = new NativeCalls() {
    @Override
    public void playMovieEnd() {
      AndroidToolsForNative.nativePlayMovieEnd();
    }

    @Override
    public void closeApp() {
      AndroidToolsForNative.nativeCloseApp();
    }

    @Override
    public void cancelCloseApp() {
      AndroidToolsForNative.nativeCancleCloseApp();
    }

    @Override
    public void enterBackground() {
      EngineNative.nativeOnPause();
    }

    @Override
    public void enterForeground() {
      EngineNative.nativeOnResume();
    }

    @Override
    public void holdInput(boolean held) {
      EngineNative.nativeHoldInput(held);
    }

    @Override
    public int takeHeldKeyPresses() {
      return EngineNative.nativeTakeHeldKeyPresses();
    }
  };
}
