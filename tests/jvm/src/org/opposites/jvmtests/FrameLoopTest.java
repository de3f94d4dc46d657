package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.function.BooleanSupplier;
import org.junit.jupiter.api.Test;
import org.opposites.desktop.FrameLoop;
import org.opposites.desktop.FrameQueue;

class FrameLoopTest {
  private static final long FRAME = 1_000_000_000L / 60;

  private long nowNanos;
  private final FrameQueue frameQueue = new FrameQueue(() -> nowNanos);
  private final List<String> events = new ArrayList<>();
  private final List<Long> sleeps = new ArrayList<>();

  private FrameLoop loop(BooleanSupplier frame) {
    return new FrameLoop(frame, frameQueue, () -> nowNanos, nanos -> {
      sleeps.add(nanos);
      nowNanos += nanos;
    }, 60);
  }

  @Test
  void queuedTasksRunBetweenFramesAndTheLoopStopsWhenAFrameSaysSo() {
    int[] frame = {0};
    long frames = loop(() -> {
      ++frame[0];
      events.add("frame " + frame[0]);
      if (frame[0] == 1) {
        frameQueue.post(() -> events.add("task posted in frame 1"));
      }
      if (frame[0] == 2) {
        frameQueue.post(() -> {
          throw new IllegalStateException("a failing task");
        });
        frameQueue.post(() -> events.add("task after a failing one"));
      }
      return frame[0] < 3;
    }).run(0);

    assertEquals(3, frames);
    assertEquals(List.of("frame 1", "task posted in frame 1", "frame 2",
        "task after a failing one", "frame 3"), events);
  }

  @Test
  void framesArePacedToTheirDeadlinesWithoutRushingAfterAStall() {
    long[] frameCost = {0, 4 * FRAME, 0, FRAME / 2, 0};
    int[] index = {0};
    long frames = loop(() -> {
      nowNanos += frameCost[index[0]++];
      return true;
    }).run(frameCost.length);

    assertEquals(frameCost.length, frames);
    // No wait after the stall, then full frames again rather than a burst of frames to catch up;
    // no wait after the last frame either.
    assertEquals(List.of(FRAME, FRAME, FRAME - FRAME / 2), sleeps);
  }
}
