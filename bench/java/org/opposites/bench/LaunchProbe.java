package org.opposites.bench;

import com.vexmora.nativetools.AndroidToolsForNative;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;
import org.opposites.engine.EngineNative;
import org.opposites.host.Hosts;

/**
 * The game as the desktop launcher runs it, headless, with the videos skipped: loads the library,
 * starts the engine, ends the intro video at once and draws the first frame of the menu. Then it
 * follows a script of frames, taps and back keys (a tour of the screens). Prints "key value"
 * lines: "frame" is the monotonic clock in seconds once the first frame is drawn.
 *
 * <p>Usage: LaunchProbe SHOT.bmp|- [COMMAND...] ("-": no first frame drawn, as a headless host
 * runs); commands: "frames N", "tap X Y" (window pixels),
 * "drag X0 Y0 X1 Y1 N", "back", "shot PATH", "rss NAME".
 */
public final class LaunchProbe {
  private static final int WIDTH = 1280;
  private static final int HEIGHT = 768;

  private LaunchProbe() {}

  public static void main(String[] args) throws IOException {
    System.loadLibrary("opposites");
    Hosts.install(new QuietHost());
    EngineNative.nativeSetFixedStep(1.0 / 60);
    EngineNative.nativeInit(WIDTH, HEIGHT);
    AndroidToolsForNative.nativePlayMovieEnd();
    EngineNative.nativeRender();
    if (!args[0].equals("-")) EngineNative.nativeScreenshot(args[0]);
    System.out.println("frame " + System.nanoTime() / 1e9);
    System.out.println("rss-launch " + statusMiB("VmRSS:"));
    for (int i = 1; i < args.length; ++i) run(args[i].trim().split("\\s+"));
    System.out.println("peak " + statusMiB("VmHWM:"));
    System.out.flush();
    // Straight out: the JVM's own shutdown is not part of any figure.
    Runtime.getRuntime().halt(0);
  }

  private static void run(String[] command) throws IOException {
    switch (command[0]) {
      case "frames" -> frames(Integer.parseInt(command[1]));
      case "tap" -> {
        float x = Float.parseFloat(command[1]);
        float y = Float.parseFloat(command[2]);
        EngineNative.nativeTouchesBegin(0, x, y);
        EngineNative.nativeTouchesEnd(0, x, y);
      }
      case "drag" -> {
        float x0 = Float.parseFloat(command[1]);
        float y0 = Float.parseFloat(command[2]);
        float x1 = Float.parseFloat(command[3]);
        float y1 = Float.parseFloat(command[4]);
        int steps = Math.max(1, Integer.parseInt(command[5]));
        EngineNative.nativeTouchesBegin(0, x0, y0);
        for (int i = 1; i <= steps; ++i) {
          float t = (float) i / steps;
          EngineNative.nativeTouchesMove(new int[] {0}, new float[] {x0 + (x1 - x0) * t},
              new float[] {y0 + (y1 - y0) * t});
          EngineNative.nativeRender();
        }
        EngineNative.nativeTouchesEnd(0, x1, y1);
      }
      case "back" -> EngineNative.nativeKeyDown(4);
      case "shot" -> EngineNative.nativeScreenshot(command[1]);
      case "rss" -> System.out.println("rss-" + command[1] + " " + statusMiB("VmRSS:"));
      default -> System.out.println("unknown " + command[0]);
    }
  }

  private static void frames(int count) {
    for (int i = 0; i < count; ++i) EngineNative.nativeRender();
  }

  private static double statusMiB(String field) throws IOException {
    for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
      if (line.startsWith(field)) {
        return Long.parseLong(line.substring(field.length()).trim().split("\\s+")[0]) / 1024.0;
      }
    }
    return -1;
  }
}
