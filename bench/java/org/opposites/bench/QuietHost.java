package org.opposites.bench;

import org.opposites.host.Host;

/** Answers nothing and plays nothing: the probes end the videos themselves. */
final class QuietHost implements Host {
  @Override public void playIntroVideo() {}
  @Override public void playVideo(int number) {}
  @Override public void showCloseDialog() {}
  @Override public void playEffect(String assetPath) {}
  @Override public void stopEffect() {}
  @Override public void downloadApp(String appJson) {}
  @Override public void analyticsEvent(String name) {}
  @Override public void showMoreApps() {}
  @Override public boolean isNetworkOk() { return false; }
  @Override public boolean isAppInstalled(String packageName) { return false; }
}
