package org.opposites.jvmtests.support;

import java.util.ArrayList;
import java.util.List;
import org.opposites.desktop.NativeCalls;

/** Natives that only remember their calls, by the library's own names. */
public final class RecordingNatives implements NativeCalls {
  private final List<String> calls = new ArrayList<>();

  public synchronized List<String> calls() {
    return List.copyOf(calls);
  }

  public synchronized void clear() {
    calls.clear();
  }

  private synchronized void record(String call) {
    calls.add(call);
  }

  @Override public void playMovieEnd() { record("nativePlayMovieEnd"); }
  @Override public void closeApp() { record("nativeCloseApp"); }
  @Override public void cancelCloseApp() { record("nativeCancleCloseApp"); }
  @Override public void enterBackground() { record("nativeOnPause"); }
  @Override public void enterForeground() { record("nativeOnResume"); }
  @Override public void holdInput(boolean held) { record("nativeHoldInput(" + held + ")"); }
}
