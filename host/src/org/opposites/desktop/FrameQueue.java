package org.opposites.desktop;

import java.util.ArrayList;
import java.util.List;
import java.util.PriorityQueue;
import java.util.function.LongSupplier;

/**
 * Work for the frame thread. Any thread may post or schedule; the frame loop runs what is due
 * between two frames, so host answers reach the game on its own thread and never from inside a
 * native call.
 */
public final class FrameQueue {
  /** A scheduled task that can still be called off. */
  public interface Scheduled {
    void cancel();
  }

  private static final class Entry implements Scheduled {
    final long dueNanos;
    final long order;
    final Runnable task;
    volatile boolean cancelled;

    Entry(long dueNanos, long order, Runnable task) {
      this.dueNanos = dueNanos;
      this.order = order;
      this.task = task;
    }

    @Override
    public void cancel() {
      cancelled = true;
    }
  }

  private final LongSupplier nanoClock;
  // nanoTime values may wrap, so only differences are compared.
  private final PriorityQueue<Entry> entries = new PriorityQueue<>((a, b) -> {
    long byDue = a.dueNanos - b.dueNanos;
    return byDue != 0 ? Long.signum(byDue) : Long.compare(a.order, b.order);
  });
  private long nextOrder;

  /** {@code nanoClock} is a monotonic clock such as System::nanoTime. */
  public FrameQueue(LongSupplier nanoClock) {
    this.nanoClock = nanoClock;
  }

  /** Runs {@code task} at the next {@link #runDue}. */
  public Scheduled post(Runnable task) {
    return schedule(0, task);
  }

  /** Runs {@code task} at the first {@link #runDue} at least {@code seconds} from now. */
  public synchronized Scheduled schedule(double seconds, Runnable task) {
    long delay = (long) (Math.max(0, seconds) * 1e9);
    Entry entry = new Entry(nanoClock.getAsLong() + delay, nextOrder++, task);
    entries.add(entry);
    return entry;
  }

  /**
   * Runs every task that is due, earliest first, tasks due together in the order they were
   * queued. Tasks queued meanwhile wait for the next call. A task that throws is reported and the
   * others still run. Answers how many tasks ran.
   */
  public int runDue() {
    List<Entry> due = new ArrayList<>();
    synchronized (this) {
      long now = nanoClock.getAsLong();
      while (!entries.isEmpty() && entries.peek().dueNanos - now <= 0) {
        due.add(entries.poll());
      }
    }
    int ran = 0;
    for (Entry entry : due) {
      if (entry.cancelled) continue;
      try {
        entry.task.run();
      } catch (RuntimeException e) {
        System.err.println("host: a frame task failed: " + e);
        e.printStackTrace();
      }
      ++ran;
    }
    return ran;
  }

  public synchronized boolean isEmpty() {
    entries.removeIf(e -> e.cancelled);
    return entries.isEmpty();
  }
}
