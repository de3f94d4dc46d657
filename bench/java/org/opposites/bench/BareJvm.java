package org.opposites.bench;

/** The anchor for the launch: a JVM that starts, stamps the clock and leaves. */
public final class BareJvm {
  private BareJvm() {}

  public static void main(String[] args) {
    System.out.println("frame " + System.nanoTime() / 1e9);
    System.out.flush();
    Runtime.getRuntime().halt(0);
  }
}
