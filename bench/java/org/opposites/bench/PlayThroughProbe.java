package org.opposites.bench;

import com.vexmora.nativetools.AndroidToolsForNative;
import org.opposites.engine.EngineNative;
import org.opposites.host.Hosts;

/**
 * The play-through as the desktop host runs the game: launches it (in a window when there is a
 * display, offscreen with OPPOSITES_HEADLESS=1), ends the intro video, and hands the frame thread
 * to the script in libopposites_playthrough, which prints its figures as lines.
 */
public final class PlayThroughProbe {
  private PlayThroughProbe() {}

  private static native boolean nativePlay();

  public static void main(String[] args) {
    // The game's own natives and the script's, in one library built from the same objects.
    System.loadLibrary("opposites_playthrough");
    Hosts.install(new QuietHost());
    EngineNative.nativeSetFixedStep(1.0 / 60);
    EngineNative.nativeInit(1280, 768);
    AndroidToolsForNative.nativePlayMovieEnd();
    boolean ok = nativePlay();
    System.out.println("ok " + (ok ? 1 : 0));
    System.out.flush();
    Runtime.getRuntime().halt(0);
  }
}
