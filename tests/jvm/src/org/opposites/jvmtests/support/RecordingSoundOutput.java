package org.opposites.jvmtests.support;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import javax.sound.sampled.LineUnavailableException;
import org.opposites.desktop.HostSound;

/**
 * A sound card stand-in for the host's own player: it records what each opened line is given
 * and, when asked to, holds the first write until the line is aborted, as a real line blocks
 * while its buffer is full.
 */
public final class RecordingSoundOutput implements HostSound.Output {
  /** One line the player opened. */
  public static final class Line implements HostSound.Line {
    public final int sampleRate;
    public final int channels;
    private final boolean holdWrites;
    private final CountDownLatch firstWrite = new CountDownLatch(1);
    private final CountDownLatch aborted = new CountDownLatch(1);
    private final CountDownLatch closed = new CountDownLatch(1);
    private long bytes;
    private long bytesAfterAbort;
    private boolean drained;

    Line(int sampleRate, int channels, boolean holdWrites) {
      this.sampleRate = sampleRate;
      this.channels = channels;
      this.holdWrites = holdWrites;
    }

    @Override
    public void write(byte[] pcm, int length) {
      synchronized (this) {
        bytes += length;
        if (aborted.getCount() == 0) bytesAfterAbort += length;
      }
      firstWrite.countDown();
      if (holdWrites) await(aborted, 10);
    }

    @Override public synchronized void drain() { drained = true; }
    @Override public void abort() { aborted.countDown(); }
    @Override public void close() { closed.countDown(); }

    public synchronized long bytes() { return bytes; }
    public synchronized long bytesAfterAbort() { return bytesAfterAbort; }
    public synchronized boolean drained() { return drained; }
    public boolean aborted() { return aborted.getCount() == 0; }
    public boolean waitForFirstWrite() { return await(firstWrite, 10); }
    public boolean waitForClose() { return await(closed, 10); }
    public boolean isClosed() { return closed.getCount() == 0; }

    /** Seconds of sound the line was given. */
    public synchronized double seconds() {
      return bytes / (2.0 * channels * sampleRate);
    }
  }

  private final boolean holdWrites;
  private final boolean noDevice;
  private final List<Line> lines = new ArrayList<>();

  private RecordingSoundOutput(boolean holdWrites, boolean noDevice) {
    this.holdWrites = holdWrites;
    this.noDevice = noDevice;
  }

  /** Takes every write at once, as fast as the player decodes. */
  public static RecordingSoundOutput takingEverything() {
    return new RecordingSoundOutput(false, false);
  }

  /** Holds each line's writes until the line is aborted. */
  public static RecordingSoundOutput holdingWrites() {
    return new RecordingSoundOutput(true, false);
  }

  /** A machine without a sound card: every open fails. */
  public static RecordingSoundOutput withoutADevice() {
    return new RecordingSoundOutput(false, true);
  }

  @Override
  public HostSound.Line open(int sampleRate, int channels) throws LineUnavailableException {
    if (noDevice) throw new LineUnavailableException("no sound card here");
    Line line = new Line(sampleRate, channels, holdWrites);
    synchronized (this) {
      lines.add(line);
    }
    return line;
  }

  public synchronized List<Line> lines() {
    return List.copyOf(lines);
  }

  private static boolean await(CountDownLatch latch, int seconds) {
    try {
      return latch.await(seconds, TimeUnit.SECONDS);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
      return false;
    }
  }
}
