package org.opposites.desktop;

import java.util.function.BooleanSupplier;
import java.util.function.LongSupplier;

/** Frames at a fixed rate, with the frame queue's due tasks run before each frame. */
public final class FrameLoop {
  /** Waits about that many nanoseconds. */
  public interface Sleeper {
    void sleepNanos(long nanos) throws InterruptedException;
  }

  private final BooleanSupplier renderFrame;
  private final FrameQueue frameQueue;
  private final LongSupplier nanoClock;
  private final Sleeper sleeper;
  private final long frameNanos;

  public FrameLoop(BooleanSupplier renderFrame, FrameQueue frameQueue, LongSupplier nanoClock,
      Sleeper sleeper, double framesPerSecond) {
    this.renderFrame = renderFrame;
    this.frameQueue = frameQueue;
    this.nanoClock = nanoClock;
    this.sleeper = sleeper;
    this.frameNanos = (long) (1e9 / framesPerSecond);
  }

  /**
   * Runs until a frame answers false, {@code maxFrames} frames have run (0: no limit) or the
   * thread is interrupted. Answers the number of frames run.
   */
  public long run(long maxFrames) {
    long frames = 0;
    long deadline = nanoClock.getAsLong();
    while (true) {
      frameQueue.runDue();
      boolean keepGoing = renderFrame.getAsBoolean();
      ++frames;
      if (!keepGoing || (maxFrames > 0 && frames >= maxFrames)) break;

      deadline += frameNanos;
      long wait = deadline - nanoClock.getAsLong();
      if (wait > 0) {
        try {
          sleeper.sleepNanos(wait);
        } catch (InterruptedException e) {
          Thread.currentThread().interrupt();
          break;
        }
      } else if (-wait > frameNanos) {
        // Far behind (a long frame, a suspended process): start afresh rather than rush frames.
        deadline = nanoClock.getAsLong();
      }
    }
    return frames;
  }
}
