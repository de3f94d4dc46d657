package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.opposites.engine.EngineNative;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;

/** Text from Java must reach the native side as real UTF-8, four-byte characters included. */
@Tag("engine")
class ScreenshotPathTest extends LibraryTest {
  private static final byte[] PNG_SIGNATURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

  @Test
  void aShotIsWrittenUnderTheExactNameGivenEvenWithChineseAndAnEmoji(@TempDir Path folder)
      throws IOException {
    Game.atMainMenu();
    Path shot = folder.resolve("菜单 \uD83D\uDC18.png");  // an elephant: outside the BMP

    assertTrue(EngineNative.nativeScreenshot(shot.toString()));

    try (var written = Files.list(folder)) {
      assertTrue(Files.isRegularFile(shot), "written as " +
          written.map(Path::getFileName).toList());
    }
    assertArrayEquals(PNG_SIGNATURE, Arrays.copyOf(Files.readAllBytes(shot), PNG_SIGNATURE.length));
  }
}
