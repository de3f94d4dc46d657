package org.opposites.jvmtests.support;

import org.junit.jupiter.api.Assertions;
import org.junit.jupiter.api.Assumptions;

/**
 * Loads libopposites once per JVM. Where the build has the library, the test run sets
 * -Dopposites.requireLibrary=true and a missing library fails; elsewhere the tests that need it
 * are skipped.
 */
public final class NativeLibrary {
  private static Boolean loaded;
  private static String failure;

  private NativeLibrary() {}

  public static synchronized void loadOrSkip() {
    String unavailable = System.getProperty("opposites.libraryUnavailable");
    if (unavailable != null) Assumptions.abort("libopposites is not loaded: " + unavailable);
    if (loaded == null) {
      try {
        System.loadLibrary("opposites");
        loaded = true;
      } catch (UnsatisfiedLinkError e) {
        loaded = false;
        failure = e.getMessage();
      }
    }
    if (loaded) return;
    if (Boolean.getBoolean("opposites.requireLibrary")) {
      Assertions.fail("libopposites does not load: " + failure);
    }
    Assumptions.abort("libopposites is not built yet: " + failure);
  }
}
