package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertTrue;

import org.junit.jupiter.api.Test;
import org.opposites.jvmtests.support.LibraryTest;

class LibrarySmokeTest extends LibraryTest {
  @Test
  void libraryLoadsAndAcceptsTheJniVersionItReports() {
    // Reaching here means System.loadLibrary ran the load hook and the VM accepted its answer.
    assertTrue(host.calls().isEmpty());
  }
}
