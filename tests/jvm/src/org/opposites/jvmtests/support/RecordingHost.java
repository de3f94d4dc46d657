package org.opposites.jvmtests.support;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.function.Consumer;
import org.opposites.host.Host;

/**
 * A host that remembers every call, under the host method's own name, and answers as told. A
 * method told to fail records its call and then throws, as a broken host build would. Given a
 * host to pass calls on to, it passes every call without an answer on after recording it.
 */
public final class RecordingHost implements Host {
  /** One host call; {@code argument} is null for the calls without one. */
  public record Call(String method, Object argument) {
    public static Call of(String method) {
      return new Call(method, null);
    }
  }

  private final List<Call> calls = new ArrayList<>();
  private final Set<String> installedPackages = new HashSet<>();
  private final Set<String> failingMethods = new HashSet<>();
  private boolean networkOk;
  private final Host passOnTo;

  public RecordingHost() {
    this(null);
  }

  public RecordingHost(Host passOnTo) {
    this.passOnTo = passOnTo;
  }

  public synchronized List<Call> calls() {
    return List.copyOf(calls);
  }

  public synchronized List<Call> callsNamed(String method) {
    return calls.stream().filter(c -> c.method().equals(method)).toList();
  }

  public synchronized void clear() {
    calls.clear();
  }

  public synchronized void setNetworkOk(boolean ok) {
    networkOk = ok;
  }

  public synchronized void setInstalled(String packageName) {
    installedPackages.add(packageName);
  }

  /** From now on, calls of this host method throw after being recorded. */
  public synchronized void failCallsTo(String method) {
    failingMethods.add(method);
  }

  private synchronized void record(String method, Object argument) {
    calls.add(new Call(method, argument));
    if (failingMethods.contains(method)) {
      throw new IllegalStateException("host method " + method + " failed on purpose");
    }
  }

  private void passOn(Consumer<Host> call) {
    if (passOnTo != null) call.accept(passOnTo);
  }

  @Override
  public void playIntroVideo() {
    record("sendMSG_PlayVedio", null);
    passOn(Host::playIntroVideo);
  }

  @Override
  public void playVideo(int number) {
    record("sendMSG_PlayVedio", number);
    passOn(h -> h.playVideo(number));
  }

  @Override
  public void showCloseDialog() {
    record("sendMSG_ColoseAPPDialog", null);
    passOn(Host::showCloseDialog);
  }

  @Override
  public void playEffect(String assetPath) {
    record("sendMSG_PlayEffect", assetPath);
    passOn(h -> h.playEffect(assetPath));
  }

  @Override
  public void stopEffect() {
    record("sendMSG_stopEffect", null);
    passOn(Host::stopEffect);
  }

  @Override
  public void downloadApp(String appJson) {
    record("sendMSG_downApp", appJson);
    passOn(h -> h.downloadApp(appJson));
  }

  @Override
  public void analyticsEvent(String name) {
    record("sendMSG_UmengAnalytics", name);
    passOn(h -> h.analyticsEvent(name));
  }

  @Override
  public void showMoreApps() {
    record("sendMSG_toMore", null);
    passOn(Host::showMoreApps);
  }

  @Override
  public synchronized boolean isNetworkOk() {
    record("isNetWorkOk", null);
    return networkOk;
  }

  @Override
  public synchronized boolean isAppInstalled(String packageName) {
    record("isAppInstalled", packageName);
    return installedPackages.contains(packageName);
  }
}
