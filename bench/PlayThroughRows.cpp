// The play-through's rows: the JVM probe plays every screen in a window (under the virtual
// display) and headless; frame times per screen against a 60 Hz frame, CPU per second of play,
// and peak memory against the bare programs that make the same kind of window.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/PlayThrough.h"
#include "bench/Sections.h"
#include "bench/Subprocess.h"
#include "bench/Timing.h"
#include "bench/VirtualDisplay.h"

namespace bench {
namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kAnchorSeconds = 4;

// The defaults also stand for a window run that never took place: not ok, and no lines to read
// figures from.
struct Played {
  bool ok = false;
  std::vector<std::string> lines;
};

// The environment is taken by value, so adding the resources folder leaves the caller's map alone.
// Success needs both a zero exit code and an "ok 1" line from the probe. The lines are kept either
// way, since the CPU and memory rows read them directly.
Played play(const BenchPaths& paths, std::map<std::string, std::string> env) {
  env["OPPOSITES_RESOURCES"] = paths.resources;
  const RunResult run =
      runProgram({"java", "-Djava.library.path=" + paths.playThroughDir, "-cp",
                  paths.hostJar + ":" + paths.probeClasses, "org.opposites.bench.PlayThroughProbe"},
                 env);
  return {run.exitCode == 0 && valueAfter(run.lines, "ok") == 1, run.lines};
}

std::string rssNote(const std::vector<std::string>& lines) {
  std::string note;
  for (const std::string& line : lines) {
    if (line.compare(0, 4, "rss|") != 0) continue;
    // The figure follows the last bar and the name lies between the two. In "rss|menu|123.4" the
    // last bar is at 8, so the name is the 8 - 4 = 4 characters from position 4, and the note gets
    // "menu 123".
    const size_t bar = line.rfind('|');
    char figure[32];
    std::snprintf(figure, sizeof(figure), " %.0f", std::atof(line.c_str() + bar + 1));
    note += (note.empty() ? "" : ", ") + line.substr(4, bar - 4) + figure;
  }
  std::string peakIn;
  for (const std::string& line : lines) {
    if (line.compare(0, 8, "peak-in|") == 0) peakIn = line.substr(8);
  }
  // Without any per-screen sample the note stays empty, even if a peak-in line was found.
  if (note.empty()) return "";
  return (peakIn.empty() ? "" : "peak reached in " + peakIn + "; ") +
         "MiB at each screen's most (sampled): " + note;
}

// An unfinished run gives one row without a value, so figures from a partly played script are not
// set against the goals.
void frameRows(Table& table, const Played& played, const std::string& mode) {
  if (!played.ok) {
    table.add({"play-through (" + mode + ")", NAN, "", "", NAN, Goal::none(), NAN,
               "the play-through did not finish (see stderr of the probe)"});
  }
  for (const std::string& line : played.lines) {
    std::string name;
    size_t frames = 0;
    double p50 = 0, p99 = 0, slowest = 0, cpu = 0;
    // The probe's whole output comes through here; its rss, textures and total lines fail to parse
    // and are passed over.
    if (!parseFiguresLine(line, name, frames, p50, p99, slowest, cpu)) continue;
    char note[160];
    std::snprintf(note, sizeof(note), "p50 %.2f ms, %zu frames, %.3f cpu-s/s", p50, frames, cpu);
    // The goals are whole milliseconds close to the frame lengths they stand for: 17 against 16.67
    // for one frame, and 33 against 33.33 for two.
    table.add({name + " (" + mode + "): p99 frame", p99, "ms", "a 60 Hz frame", kFrameMs,
               Goal::valueBelow(17), NAN, note});
    table.add({name + " (" + mode + "): slowest frame", slowest, "ms", "two 60 Hz frames",
               2 * kFrameMs, Goal::valueAtMost(33), NAN, ""});
  }
}

// The name must equal the printed one exactly. A missing screen answers NAN, because 0 would read
// as a screen that used no CPU at all and would meet its goal.
double cpuOf(const Played& played, const std::string& screen) {
  for (const std::string& line : played.lines) {
    std::string name;
    size_t frames = 0;
    double p50 = 0, p99 = 0, slowest = 0, cpu = 0;
    if (parseFiguresLine(line, name, frames, p50, p99, slowest, cpu) && name == screen) return cpu;
  }
  return NAN;
}

}  // namespace

void playThroughRows(Table& table, const BenchPaths& paths) {
  table.heading(
      "play-through: every screen as a child plays it, 60 Hz, every frame drawn, JVM + game as "
      "the desktop host runs it");
  // An empty jar path means there is nothing to launch, so this returns before a display is set up
  // or a program run.
  if (paths.hostJar.empty()) {
    table.add({"play-through", NAN, "", "", NAN, Goal::none(), NAN,
               "not measured: built without the Java host"});
    return;
  }
  VirtualDisplay display;
  Played window;
  // NAN marks what was not measured and carries through addition: if either bare peak is missing,
  // their sum is NAN too, not a base that is too small.
  double bareWindowCpu = NAN, bareWindowPeak = NAN, bareAwtPeak = NAN;
  std::string rendererName;
  // The game and both bare programs run one after another in the same display environment, so the
  // window figures and their anchors are taken under like conditions.
  if (!display.name().empty()) {
    window = play(paths, display.environment());
    const RunResult bare = runProgram({paths.bareSdl, "window", std::to_string(kAnchorSeconds)},
                                      display.environment());
    bareWindowCpu = valueAfter(bare.lines, "cpu");
    bareWindowPeak = valueAfter(bare.lines, "peak");
    for (const std::string& line : bare.lines) {
      if (line.compare(0, 9, "renderer ") == 0) rendererName = line.substr(9);
    }
    bareAwtPeak = valueAfter(
        runProgram({"java", "-cp", paths.probeClasses, "org.opposites.bench.BareAwtWindow"},
                   display.environment())
            .lines,
        "peak");
  }
  // Runs whether or not a display was found, as SDL's offscreen and dummy drivers need neither a
  // screen nor a sound device.
  const Played headless = play(paths, {{"OPPOSITES_HEADLESS", "1"},
                                       {"SDL_VIDEODRIVER", "offscreen"},
                                       {"SDL_AUDIODRIVER", "dummy"}});

  // Handled apart from frameRows(), which would take the empty window result for a play-through
  // that failed to finish.
  if (display.name().empty()) {
    table.add({"play-through (window)", NAN, "", "", NAN, Goal::none(), NAN,
               "no display and no Xvfb: not measured"});
  } else {
    frameRows(table, window, "window");
  }
  frameRows(table, headless, "headless");

  const std::string where = "bare renderer \"" + rendererName + "\"" +
                            (display.ours() ? " on a virtual display" : "") +
                            "; the game's window renderer is in the window section";
  table.add({"play-through (window): CPU per second of play",
             valueAfter(window.lines, "cpu-per-second"), "cpu-s/s",
             "bare SDL2 GL window, a full-screen texture a frame", bareWindowCpu, Goal::none(), NAN,
             where});
  table.add({"play-through (headless): CPU per second of play",
             valueAfter(headless.lines, "cpu-per-second"), "cpu-s/s", "", NAN, Goal::none(), NAN,
             "software renderer"});
  // One screen's figure rather than the whole run's. The goal of 0.05 allows less than three
  // seconds of CPU in a minute.
  table.add({"parents' page, still (window): CPU per second", cpuOf(window, "parents' page: still"),
             "cpu-s/s", "bare SDL2 GL window, a full-screen texture a frame", bareWindowCpu,
             Goal::valueBelow(0.05), NAN, "nothing on it moves"});
  // The base is a sum because the game's process holds both a JVM and a GL window. With bare peaks
  // of 60 and 90 MiB the base would be 150, and the goal of 1.1 times would allow 165.
  table.add({"play-through (window): peak RSS", valueAfter(window.lines, "peak"), "MiB",
             "bare SDL2 GL window + bare JVM with an AWT window", bareWindowPeak + bareAwtPeak,
             Goal::ratioAtMost(1.1), NAN, rssNote(window.lines)});
  // Splits the sum into its two parts, so a change in the ratio above can be traced to the anchor
  // that moved.
  char anchors[96];
  std::snprintf(anchors, sizeof(anchors),
                "bare SDL2 GL window %.0f MiB, bare JVM + AWT window %.0f", bareWindowPeak,
                bareAwtPeak);
  table.add({"  anchors of the row above", bareWindowPeak + bareAwtPeak, "MiB", "", NAN,
             Goal::none(), NAN, anchors});
  // There is no bare program to compare with here, so the goal is a fixed 100 MiB instead of a
  // ratio.
  table.add({"play-through (headless): peak RSS", valueAfter(headless.lines, "peak"), "MiB", "",
             NAN, Goal::valueBelow(100), NAN, rssNote(headless.lines)});
}

}  // namespace bench
