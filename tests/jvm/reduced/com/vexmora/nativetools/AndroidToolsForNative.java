package com.vexmora.nativetools;

/** A tools class without "isAppInstalled"; the game's natives stay. */
public final class AndroidToolsForNative {
  private AndroidToolsForNative() {}

  public static native void nativePlayMovieEnd();

  public static native void nativeCloseApp();

  public static native void nativeCancleCloseApp();
}
