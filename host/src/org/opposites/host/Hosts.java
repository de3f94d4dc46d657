package org.opposites.host;

/** The one installed {@link Host}. Until one is installed, calls are ignored with a line on stderr. */
public final class Hosts {
  private static final Host NONE = new Host() {
    @Override public void playIntroVideo() { ignored("sendMSG_PlayVedio"); }
    @Override public void playVideo(int number) { ignored("sendMSG_PlayVedio"); }
    @Override public void showCloseDialog() { ignored("sendMSG_ColoseAPPDialog"); }
    @Override public void playEffect(String assetPath) { ignored("sendMSG_PlayEffect"); }
    @Override public void stopEffect() { ignored("sendMSG_stopEffect"); }
    @Override public void downloadApp(String appJson) { ignored("sendMSG_downApp"); }
    @Override public void analyticsEvent(String name) { ignored("sendMSG_UmengAnalytics"); }
    @Override public void showMoreApps() { ignored("sendMSG_toMore"); }

    @Override
    public boolean isNetworkOk() {
      ignored("isNetWorkOk");
      return false;
    }

    @Override
    public boolean isAppInstalled(String packageName) {
      ignored("isAppInstalled");
      return false;
    }

    private void ignored(String method) {
      System.err.println("host: no host installed, " + method + " ignored");
    }
  };

  private static volatile Host current = NONE;

  private Hosts() {}

  /** Installs {@code host}; null uninstalls. */
  public static void install(Host host) {
    current = host != null ? host : NONE;
  }

  public static Host current() {
    return current;
  }
}
