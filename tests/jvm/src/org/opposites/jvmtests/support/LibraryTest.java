package org.opposites.jvmtests.support;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Tag;
import org.opposites.host.Hosts;

/**
 * Base of the tests that drive the real library through the host's entry points. Extend it; the
 * library is loaded first (or the class is skipped where it is not built) and a fresh recording
 * host is installed for every test. JUnit runs every test on the same thread, which therefore is
 * the engine's frame thread: call the engine natives and the host natives from the test itself.
 *
 * <p>One JVM loads the library once and keeps its engine for the whole run. Classes tagged
 * "engine" share it and reach the state they need through {@link Game#atMainMenu}; classes that
 * need a fresh engine are tagged "fresh-engine" and get a run of their own (see
 * opposites_add_jvm_test in tests/jvm/tests.cmake).
 */
@Tag("library")
public abstract class LibraryTest {
  protected final RecordingHost host = new RecordingHost();

  @BeforeAll
  static void loadLibrary() {
    NativeLibrary.loadOrSkip();
  }

  @BeforeEach
  void installHost() {
    Hosts.install(host);
  }

  @AfterEach
  void uninstallHost() {
    Hosts.install(null);
  }
}
