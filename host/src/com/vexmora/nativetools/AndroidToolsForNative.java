package com.vexmora.nativetools;

import org.opposites.host.Hosts;

/** The tools class: one host question for the game, and the game's three host-facing natives. */
public final class AndroidToolsForNative {
  private AndroidToolsForNative() {}

  public static boolean isAppInstalled(String packageName) {
    return Hosts.current().isAppInstalled(packageName);
  }

  // Call these on the engine's frame thread only: the game touches the engine without locks.

  /** The video the game asked for has ended (or could not be played). */
  public static native void nativePlayMovieEnd();

  /** The user confirmed the close dialog: the engine's main loop ends. */
  public static native void nativeCloseApp();

  /** The user dismissed the close dialog: the engine resumes. */
  public static native void nativeCancleCloseApp();
}
