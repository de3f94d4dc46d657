package org.opposites.jvmtests.drivers;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.List;
import java.util.Map;
import org.opposites.engine.EngineNative;
import org.opposites.host.Hosts;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.RecordingHost;
import org.opposites.jvmtests.support.RecordingHost.Call;

/**
 * A child JVM's main, run on a host build that lacks a method, so that the parent test can read
 * the engine's log lines from this process's stderr. Marker lines ("driver: ...") go to stderr
 * too, between the engine's lines, so the parent sees what each line followed. Exits 0 when
 * every check held, 1 (with the reason) otherwise.
 */
public final class MissingHostMethodsDriver {
  static final String MARK = "driver: ";

  private static final Map<String, Runnable> SCENARIOS = Map.of(
      "television-without-video-one", MissingHostMethodsDriver::televisionWithoutVideoOne,
      "back-key-without-dialog", MissingHostMethodsDriver::backKeyWithoutDialog);

  private static final RecordingHost host = new RecordingHost();

  private MissingHostMethodsDriver() {}

  public static void main(String[] args) {
    Runnable scenario = args.length == 1 ? SCENARIOS.get(args[0]) : null;
    if (scenario == null) {
      mark("FAILED: name one scenario of " + SCENARIOS.keySet());
      System.exit(2);
    }
    try {
      System.loadLibrary("opposites");
      Hosts.install(host);
      Game.atMainMenu();
      host.clear();
      scenario.run();
      mark("done");
      System.exit(0);
    } catch (Throwable failure) {
      mark("FAILED: " + failure);
      System.exit(1);
    }
  }

  /** The television asks for video 1, which this host cannot play: nothing else changes. */
  private static void televisionWithoutVideoOne() {
    mark("television tapped");
    Game.tap(611, 361);
    Game.frames(10);
    mark("frames rendered");
    assertEquals(List.of(new Call("sendMSG_UmengAnalytics", "movie")), host.calls());
    Game.frames(120);
    assertEquals(Game.MAIN_MENU, Game.layer().type(), "the menu stays without the video");
  }

  /** The back key asks for the close dialog, which this host lacks: the menu goes on. */
  private static void backKeyWithoutDialog() {
    mark("back key");
    EngineNative.nativeKeyDown(Game.BACK_KEY);
    mark("back key handled");
    Game.frames(60);
    assertEquals(Game.MAIN_MENU, Game.layer().type(), "the menu goes on without the dialog");
    assertEquals(List.of(), host.calls());
  }

  private static void mark(String what) {
    System.err.println(MARK + what);
    System.err.flush();
  }
}
