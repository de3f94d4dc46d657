package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;
import org.opposites.desktop.LaunchOptions;

class LaunchOptionsTest {
  @Test
  void acceptedCommandLines() throws Exception {
    assertEquals(new LaunchOptions(2.0, 0, null), LaunchOptions.parse());
    assertEquals(new LaunchOptions(0.25, 0, null), LaunchOptions.parse("--video-seconds", "0.25"));
    assertEquals(new LaunchOptions(0, 120, null),
        LaunchOptions.parse("--frames", "120", "--video-seconds", "0"));
    assertEquals(new LaunchOptions(2.0, 0, "build/play.run"),
        LaunchOptions.parse("--record", "build/play.run"));
  }

  @Test
  void helpIsAskedForAnywhereOnTheLine() {
    assertTrue(LaunchOptions.asksForHelp("--frames", "3", "--help"));
    assertTrue(LaunchOptions.asksForHelp("-h"));
    assertFalse(LaunchOptions.asksForHelp("--frames", "3"));
  }

  @Test
  void refusedCommandLinesSayWhy() {
    record Case(List<String> args, String reason) {}
    for (Case c : List.of(
        new Case(List.of("--video-seconds"), "needs a value"),
        new Case(List.of("--video-seconds", "two"), "wants a number"),
        new Case(List.of("--video-seconds", "-1"), "0 or more"),
        new Case(List.of("--video-seconds", "NaN"), "0 or more"),
        new Case(List.of("--video-seconds", "Infinity"), "0 or more"),
        new Case(List.of("--frames", "0"), "1 or more"),
        new Case(List.of("--frames", "2.5"), "whole number"),
        new Case(List.of("--record"), "needs a file"),
        new Case(List.of("--fullscreen"), "unknown option --fullscreen"))) {
      var error = assertThrows(LaunchOptions.BadOptions.class,
          () -> LaunchOptions.parse(c.args().toArray(String[]::new)), c.toString());
      assertTrue(error.getMessage().contains(c.reason()), c + ": " + error.getMessage());
    }
  }
}
