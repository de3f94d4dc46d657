package org.opposites.jvmtests.support;

import java.util.ArrayList;
import java.util.List;
import org.opposites.desktop.VideoScreen;

/** A video screen that remembers what it was asked to show and keeps the last skip action. */
public final class RecordingVideoScreen implements VideoScreen {
  private final List<String> events = new ArrayList<>();
  private Runnable lastSkip;

  @Override
  public synchronized void show(String name, String chineseName, double seconds, Runnable skip) {
    events.add("show " + name + " / " + chineseName + " for " + seconds + " s");
    lastSkip = skip;
  }

  @Override
  public synchronized void close() {
    events.add("close");
  }

  public synchronized List<String> events() {
    return List.copyOf(events);
  }

  /** What a click, Escape or Space on the last video shown would run. */
  public synchronized Runnable lastSkip() {
    if (lastSkip == null) throw new AssertionError("no video was shown");
    return lastSkip;
  }

  public synchronized void clear() {
    events.clear();
    lastSkip = null;
  }
}
