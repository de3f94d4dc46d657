package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.opposites.desktop.HostSound;
import org.opposites.jvmtests.support.RecordingSoundOutput;
import org.opposites.jvmtests.support.RecordingSoundOutput.Line;

/** The desktop host's own player for the listen game's spoken introduction. */
class HostSoundTest {
  static final Path INTRO = resources().resolve("ListenGame/mp3/s23intro.ogg");
  private static final double INTRO_SECONDS = 16.06;

  private final ByteArrayOutputStream logBytes = new ByteArrayOutputStream();
  private final PrintStream log = new PrintStream(logBytes, true, StandardCharsets.UTF_8);

  static Path resources() {
    String root = System.getenv("OPPOSITES_RESOURCES");
    return Path.of(root != null && !root.isEmpty() ? root : "Resources");
  }

  private String log() {
    return logBytes.toString(StandardCharsets.UTF_8);
  }

  /** Waits up to 10 s for the log to hold {@code text}. */
  private boolean logShows(String text) throws InterruptedException {
    for (int i = 0; i < 1000 && !log().contains(text); ++i) Thread.sleep(10);
    return log().contains(text);
  }

  @Test
  void playsTheWholeIntroductionAndLetsItPlayOut() {
    RecordingSoundOutput output = RecordingSoundOutput.takingEverything();
    new HostSound(output, log).play(INTRO);
    List<Line> lines = waitForLines(output, 1);
    Line line = lines.get(0);
    assertTrue(line.waitForClose(), "the sound ran to its end and let its line go");
    assertEquals(INTRO_SECONDS, line.seconds(), 0.1, "all of it, decoded at its own rate");
    assertTrue(line.sampleRate >= 8000 && line.channels >= 1, line.sampleRate + " Hz");
    assertTrue(line.drained(), "what was written plays out before the line is closed");
    assertFalse(line.aborted());
    assertEquals("", log());
  }

  @Test
  void stopEndsTheSoundPlayingAndIsHarmlessWhenNonePlays() {
    RecordingSoundOutput output = RecordingSoundOutput.holdingWrites();
    HostSound sound = new HostSound(output, log);
    sound.stop();  // nothing plays yet

    sound.play(INTRO);
    Line line = waitForLines(output, 1).get(0);
    assertTrue(line.waitForFirstWrite());
    sound.stop();
    assertTrue(line.waitForClose(), "the line goes at once, without playing out");
    assertTrue(line.aborted());
    assertFalse(line.drained());
    assertEquals(0, line.bytesAfterAbort(), "nothing more is written once stopped");
    assertTrue(line.seconds() < 1, line.seconds() + " s were written");
    sound.stop();
    assertEquals(1, output.lines().size());
    assertEquals("", log());
  }

  @Test
  void aNewSoundEndsTheOneBeforeIt() {
    RecordingSoundOutput output = RecordingSoundOutput.holdingWrites();
    HostSound sound = new HostSound(output, log);
    sound.play(INTRO);
    Line first = waitForLines(output, 1).get(0);
    assertTrue(first.waitForFirstWrite());
    sound.play(INTRO);
    assertTrue(first.waitForClose());
    assertTrue(first.aborted());
    Line second = waitForLines(output, 2).get(1);
    assertTrue(second.waitForFirstWrite());
    assertFalse(second.aborted(), "the new one plays");
    sound.stop();
    assertTrue(second.waitForClose());
  }

  @Test
  void withoutASoundCardItSaysSoInOneLineAndPlaysOn() throws InterruptedException {
    HostSound sound = new HostSound(RecordingSoundOutput.withoutADevice(), log);
    sound.play(INTRO);
    assertTrue(logShows("host: no audio device (no sound card here); the host's sound is off"), log());
    sound.play(INTRO);
    sound.stop();
    Thread.sleep(200);
    assertEquals(1, log().lines().count(), log());
  }

  @Test
  void aMissingOrBrokenFileIsALogLineAndNoSound(@TempDir Path dir) throws Exception {
    RecordingSoundOutput output = RecordingSoundOutput.takingEverything();
    HostSound sound = new HostSound(output, log);
    Path missing = dir.resolve("absent.ogg");
    sound.play(missing);
    assertTrue(logShows("host: cannot play " + missing), log());

    Path broken = dir.resolve("broken.ogg");
    Files.writeString(broken, "this is no sound at all, only words");
    sound.play(broken);
    assertTrue(logShows("host: " + broken + " is no Ogg Vorbis sound"), log());
    assertEquals(List.of(), output.lines());
  }

  static List<Line> waitForLines(RecordingSoundOutput output, int count) {
    for (int i = 0; i < 1000 && output.lines().size() < count; ++i) {
      try {
        Thread.sleep(10);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
        break;
      }
    }
    List<Line> lines = output.lines();
    assertTrue(lines.size() >= count, lines.size() + " lines opened, not " + count);
    return lines;
  }

}
