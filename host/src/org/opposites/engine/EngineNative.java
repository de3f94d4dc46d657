package org.opposites.engine;

/**
 * The engine's surface, implemented in libopposites. Every call belongs on one thread, the frame
 * thread, which is also where host call-backs into the game must be delivered.
 */
public final class EngineNative {
  private EngineNative() {}

  /**
   * Also writes everything that reaches the game to this file as it plays (a recording that
   * {@code make replay FILE=...} plays again). Call before the first {@link #nativeInit}.
   */
  public static native void nativeRecordTo(String path);

  /** The drawing surface exists (again) with this size in pixels. */
  public static native void nativeInit(int width, int height);

  /** Runs one frame; false once the engine has ended and the loop should stop. */
  public static native boolean nativeRender();

  public static native void nativeTouchesBegin(int id, float x, float y);

  public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

  public static native void nativeTouchesEnd(int id, float x, float y);

  public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

  /** True when the game handled the key; 4 is the back key. */
  public static native boolean nativeKeyDown(int keyCode);

  public static native void nativeOnPause();

  public static native void nativeOnResume();

  /**
   * While held, no touch or key reaches the game, neither from the window nor through the calls
   * above, and touches in progress are cancelled: the host's own window covers the game.
   */
  public static native void nativeHoldInput(boolean held);

  /**
   * How many presses of the back key or Space reached the game's own window, and not the game,
   * while input was held, since the hold began or since the last call. The window covering the
   * game may not have the keyboard; these are meant for it.
   */
  public static native int nativeTakeHeldKeyPresses();

  /** Every following frame advances the game by exactly this much time. */
  public static native void nativeSetFixedStep(double seconds);

  /** A text dump of the running scene's node tree. */
  public static native String nativeDumpScene();

  /** Draws the current frame into a PNG file; false when that fails. */
  public static native boolean nativeScreenshot(String pngPath);
}
