package org.opposites.desktop;

import java.io.BufferedInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.SourceDataLine;

/**
 * The host's own player for the one long sound the game asks it for ("sendMSG_PlayEffect", the
 * listen game's spoken introduction), as the device's host plays it with a player of its own
 * beside the engine's audio. It decodes the .ogg in Java and plays it on a thread of its own, so
 * the frame thread never waits for it; a new sound, or {@link #stop}, ends the one playing.
 */
public final class HostSound {
  /** Where decoded sound is played: the sound card, or a test's recorder. */
  public interface Output {
    /** A line for 16-bit signed little-endian PCM; throws when there is no device to play on. */
    Line open(int sampleRate, int channels) throws LineUnavailableException;
  }

  /** One opened line. {@link #abort} may come from another thread while {@link #write} waits. */
  public interface Line {
    void write(byte[] pcm, int length);

    /** Lets what was written play out. */
    void drain();

    /** Drops what is queued and ends a waiting write. */
    void abort();

    void close();
  }

  /** The machine's default sound device, through Java Sound. */
  public static final Output SOUND_CARD = (sampleRate, channels) -> {
    AudioFormat format = new AudioFormat(sampleRate, 16, channels, true, false);
    SourceDataLine line;
    try {
      line = AudioSystem.getSourceDataLine(format);
    } catch (IllegalArgumentException noMixer) {
      throw new LineUnavailableException(noMixer.getMessage());
    }
    line.open(format);
    line.start();
    return new Line() {
      @Override public void write(byte[] pcm, int length) { line.write(pcm, 0, length); }
      @Override public void drain() { line.drain(); }
      @Override public void abort() {
        line.stop();
        line.flush();
      }
      @Override public void close() { line.close(); }
    };
  };

  private final Output output;
  private final PrintStream log;
  private boolean saidNoDevice;  // once per run: a machine without sound says so in one line
  private Playback current;  // the frame thread's

  public HostSound(Output output, PrintStream log) {
    this.output = output;
    this.log = log;
  }

  /** Plays {@code file} from its start, ending whatever this player played before. */
  public void play(Path file) {
    stop();
    Playback playback = new Playback(file);
    current = playback;
    Thread thread = new Thread(playback, "host-sound");
    thread.setDaemon(true);
    thread.start();
  }

  /** Ends the sound playing now; harmless when none plays. */
  public void stop() {
    Playback playback = current;
    current = null;
    if (playback != null) playback.cancel();
  }

  private synchronized void sayNoDevice(String why) {
    if (saidNoDevice) return;
    saidNoDevice = true;
    log.println("host: no audio device (" + why + "); the host's sound is off");
  }

  private final class Playback implements Runnable, OggVorbis.Sink {
    private final Path file;
    private volatile boolean cancelled;
    private Line line;  // set on the player's thread, read by cancel()

    Playback(Path file) {
      this.file = file;
    }

    void cancel() {
      cancelled = true;
      Line opened;
      synchronized (this) {
        opened = line;
      }
      if (opened != null) opened.abort();
    }

    @Override
    public void run() {
      try (InputStream in = new BufferedInputStream(Files.newInputStream(file))) {
        if (!OggVorbis.decode(in, this)) log.println("host: " + file + " is no Ogg Vorbis sound");
        if (!cancelled && lineOpen()) line.drain();
      } catch (IOException e) {
        log.println("host: cannot play " + file + " (" + e.getMessage() + ")");
      } catch (RuntimeException | LinkageError e) {  // a damaged file, or no JOrbis on the class path
        log.println("host: cannot decode " + file + " (" + e + ")");
      } finally {
        Line opened;
        synchronized (this) {
          opened = line;
          line = null;
        }
        if (opened != null) opened.close();
      }
    }

    private synchronized boolean lineOpen() {
      return line != null;
    }

    @Override
    public boolean begin(int sampleRate, int channels) {
      if (cancelled) return false;
      try {
        Line opened = output.open(sampleRate, channels);
        synchronized (this) {
          line = opened;
        }
      } catch (LineUnavailableException e) {
        sayNoDevice(e.getMessage());
        return false;
      }
      return !cancelled;
    }

    @Override
    public boolean write(byte[] pcm, int length) {
      if (cancelled) return false;
      line.write(pcm, length);
      return !cancelled;
    }
  }
}
