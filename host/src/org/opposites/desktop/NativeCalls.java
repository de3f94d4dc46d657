package org.opposites.desktop;

import com.vexmora.nativetools.AndroidToolsForNative;

/** The game's three host-facing natives, behind an interface so the host logic runs without them. */
public interface NativeCalls {
  void playMovieEnd();

  void closeApp();

  void cancelCloseApp();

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
  };
}
