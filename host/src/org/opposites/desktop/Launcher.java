package org.opposites.desktop;

import org.opposites.engine.EngineNative;
import org.opposites.host.Hosts;

/**
 * Runs the game on a desktop: loads libopposites (its window and input are SDL's, inside the
 * library), installs the desktop host and runs frames at 60 Hz on this thread, which is the
 * engine's frame thread, until the game ends.
 */
public final class Launcher {
  static final int WIDTH = 1280;
  static final int HEIGHT = 768;
  static final double FRAMES_PER_SECOND = 60;

  private Launcher() {}

  public static void main(String[] args) {
    if (LaunchOptions.asksForHelp(args)) {
      System.out.println(LaunchOptions.USAGE);
      return;
    }
    LaunchOptions options;
    try {
      options = LaunchOptions.parse(args);
    } catch (LaunchOptions.BadOptions e) {
      System.err.println("run-game: " + e.getMessage());
      System.err.println(LaunchOptions.USAGE);
      System.exit(2);
      return;
    }

    try {
      System.loadLibrary("opposites");
    } catch (UnsatisfiedLinkError e) {
      System.err.println("run-game: cannot load libopposites (" + e.getMessage() + ")");
      System.err.println("  java.library.path = " + System.getProperty("java.library.path"));
      System.exit(1);
      return;
    }

    FrameQueue frameQueue = new FrameQueue(System::nanoTime);
    GameLook look = GameLook.forThisRun(System.out);
    Hosts.install(new DesktopHost(frameQueue, NativeCalls.LIBRARY, CloseDialog.forThisDesktop(look),
        VideoScreen.forThisDesktop(look), System.out, options.videoSeconds(),
        new HostSound(HostSound.SOUND_CARD, System.out), look.resources()));

    if (options.recordFile() != null) EngineNative.nativeRecordTo(options.recordFile());
    EngineNative.nativeInit(WIDTH, HEIGHT);
    FrameLoop loop = new FrameLoop(EngineNative::nativeRender, frameQueue, System::nanoTime,
        nanos -> Thread.sleep(nanos / 1_000_000, (int) (nanos % 1_000_000)), FRAMES_PER_SECOND);
    loop.run(options.maxFrames());

    // The Swing thread of the host's windows would keep the JVM alive.
    System.exit(0);
  }
}
