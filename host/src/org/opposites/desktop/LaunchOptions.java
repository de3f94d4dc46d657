package org.opposites.desktop;

import java.util.Arrays;
import java.util.List;

/** The launcher's command line. */
public record LaunchOptions(double videoSeconds, long maxFrames, String recordFile) {
  public static final String USAGE = String.join("\n",
      "usage: run-game [--video-seconds N] [--frames N] [--record FILE] [--help]",
      "  --video-seconds N  how long the placeholder videos last (default "
          + DesktopHost.DEFAULT_VIDEO_SECONDS + ")",
      "  --frames N         stop after N frames (default: run until the game ends)",
      "  --record FILE      write everything that reaches the game to FILE, for make replay",
      "  --help             print this and exit");

  /** Thrown for a command line that cannot be used; the message says why. */
  public static final class BadOptions extends Exception {
    private static final long serialVersionUID = 1L;

    public BadOptions(String message) {
      super(message);
    }
  }

  /** True when the command line asks for the usage rather than a game. */
  public static boolean asksForHelp(String... args) {
    List<String> words = Arrays.asList(args);
    return words.contains("--help") || words.contains("-h");
  }

  public static LaunchOptions parse(String... args) throws BadOptions {
    double videoSeconds = DesktopHost.DEFAULT_VIDEO_SECONDS;
    long maxFrames = 0;
    String recordFile = null;
    for (int i = 0; i < args.length; ++i) {
      switch (args[i]) {
        case "--video-seconds" -> {
          videoSeconds = number(args, ++i, "--video-seconds");
          if (!(videoSeconds >= 0) || Double.isInfinite(videoSeconds)) {
            throw new BadOptions("--video-seconds wants a number of seconds of 0 or more");
          }
        }
        case "--frames" -> {
          double frames = number(args, ++i, "--frames");
          if (!(frames >= 1) || frames != Math.rint(frames) || frames > Long.MAX_VALUE) {
            throw new BadOptions("--frames wants a whole number of 1 or more");
          }
          maxFrames = (long) frames;
        }
        case "--record" -> {
          if (++i >= args.length || args[i].isEmpty()) {
            throw new BadOptions("--record needs a file to write");
          }
          recordFile = args[i];
        }
        default -> throw new BadOptions("unknown option " + args[i]);
      }
    }
    return new LaunchOptions(videoSeconds, maxFrames, recordFile);
  }

  private static double number(String[] args, int index, String option) throws BadOptions {
    if (index >= args.length) throw new BadOptions(option + " needs a value");
    try {
      return Double.parseDouble(args[index]);
    } catch (NumberFormatException e) {
      throw new BadOptions(option + " wants a number, not \"" + args[index] + "\"");
    }
  }
}
