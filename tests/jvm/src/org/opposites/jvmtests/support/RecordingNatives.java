package org.opposites.jvmtests.support;

import java.util.ArrayList;
import java.util.List;
import org.opposites.desktop.NativeCalls;

/**
 * Natives that only remember their calls, by the library's own names. The host asks for held key
 * presses every frame while input is held; those questions are answered from {@link
 * #pressHeldKeys} and not remembered.
 */
public final class RecordingNatives implements NativeCalls {
  private final List<String> calls = new ArrayList<>();
  private int heldKeyPresses;

  public synchronized List<String> calls() {
    return List.copyOf(calls);
  }

  public synchronized void clear() {
    calls.clear();
  }

  /** Presses of the back key or Space in the game's window while input is held. */
  public synchronized void pressHeldKeys(int presses) {
    heldKeyPresses += presses;
  }

  @Override
  public synchronized int takeHeldKeyPresses() {
    int presses = heldKeyPresses;
    heldKeyPresses = 0;
    return presses;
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
