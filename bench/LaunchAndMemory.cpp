// Launch to the first drawn frame, as the desktop host launches the game (headless, videos
// skipped), against a bare JVM plus a bare SDL2 program; and memory over a tour of every screen,
// in the same JVM process (its peak) and natively (which textures outlive their screen).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/TargetScenes.h"
#include "bench/ScreenRows.h"
#include "bench/Sections.h"
#include "bench/Subprocess.h"
#include "bench/Timing.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

constexpr int kLaunches = 7;

std::map<std::string, std::string> headless(const BenchPaths& paths) {
  return {{"OPPOSITES_HEADLESS", "1"},
          {"SDL_VIDEODRIVER", "offscreen"},
          {"SDL_AUDIODRIVER", "dummy"},
          {"OPPOSITES_RESOURCES", paths.resources}};
}

std::string shotPath(const char* what) {
  return "/tmp/opposites-bench-" + std::string(what) + "." + std::to_string(getpid()) + ".bmp";
}

std::vector<std::string> javaCommand(const BenchPaths& paths, const std::string& mainClass) {
  return {"java",
          "-Djava.awt.headless=true",
          "-Djava.library.path=" + paths.libraryDir,
          "-cp",
          paths.hostJar + ":" + paths.probeClasses,
          mainClass};
}

// Seconds from the fork to the "frame" stamp the program prints.
double toFirstFrame(const RunResult& run) {
  const double stamp = valueAfter(run.lines, "frame");
  return run.exitCode == 0 ? (stamp - run.startSeconds) * 1e3 : NAN;
}

// The tour as the JVM probe's commands: from the menu into every screen the child reaches from
// it, to its busiest moment, a drawn frame there, and back by the device back key.
std::vector<std::string> tourCommands(bool drawn) {
  std::vector<std::string> commands = {"frames 60", "rss menu"};
  const std::string shot = shotPath("tour");
  for (size_t i = 0; i < kScreenRowCount; ++i) {
    const ScreenRow& row = kScreenRows[i];
    if (row.menuX == 0 && row.menuY == 0) continue;
    char tap[64];
    std::snprintf(tap, sizeof(tap), "tap %g %g", row.menuX, 768 - row.menuY);
    commands.push_back(tap);
    commands.push_back("frames 60");  // the loading screen's 0.6 s, the build, the entry
    for (const Step& s : parseSteps(row.toBusiest)) {
      char text[96];
      switch (s.kind) {
        case Step::Kind::Advance:
          std::snprintf(text, sizeof(text), "frames %ld", std::lround(s.seconds * 60));
          break;
        case Step::Kind::Tap:
          for (int i = 1; i < s.times; ++i) {
            std::snprintf(text, sizeof(text), "tap %g %g", s.x, 768 - s.y);
            commands.push_back(text);
          }
          std::snprintf(text, sizeof(text), "tap %g %g", s.x, 768 - s.y);
          break;
        case Step::Kind::TapNode:
          continue;  // the JVM probe cannot see the node tree: this stop is a little quieter
        case Step::Kind::Drag:
          std::snprintf(text, sizeof(text), "drag %g %g %g %g %ld", s.x, 768 - s.y, s.toX,
                        768 - s.toY, std::max(1L, std::lround(s.seconds * 60)));
          break;
      }
      commands.push_back(text);
    }
    if (drawn) commands.push_back("shot " + shot);
    std::string stop = row.name;
    for (char& c : stop) c = c == ' ' ? '_' : c;  // one word for the probe
    commands.push_back("rss " + stop);
    commands.push_back("back");
    commands.push_back("frames 60");
  }
  commands.push_back("frames 30");
  return commands;
}

}  // namespace

// Whether the route table has a screen for the target yet. A scene built and never run keeps
// itself alive through the actions its build started: cleaned up, it goes.
bool routed(int target) {
  engine::RefPtr<engine::Scene> scene(buildTargetScene(static_cast<TargetScenes>(target)));
  if (!scene) return false;
  scene->cleanup();
  return true;
}

int tourProbe(const std::vector<std::string>&) {
  testing_support::StageHarness stage;
  engine::Director& director = engine::Director::instance();
  engine::TextureCache& cache = engine::TextureCache::instance();
  stage.run(buildTargetScene(kTargetMainMenu));
  stage.advance(1);
  // What the menu holds: its own pictures and those it holds ahead for the screens it leads to
  // (the loading screen, the parents' page, the video end screen). Those ahead are only on their
  // way on the first menu; a menu built later finds some of them cached and holds the textures.
  std::vector<std::string> menuKeys = cache.keys();
  for (const std::string& key : cache.announcedKeys()) menuKeys.push_back(key);
  int leftovers = 0;
  std::string names;
  for (size_t i = 0; i < kScreenRowCount; ++i) {
    const ScreenRow& row = kScreenRows[i];
    if (row.target <= 1) continue;
    if (!routed(row.target)) continue;
    director.replaceScene(LoadingLayer::initWithTargetLayer(static_cast<TargetScenes>(row.target)));
    stage.advance(1);
    playSteps(stage, row);
    stage.screenshot(shotPath("native-tour"));
    const std::vector<std::string> screenKeys = cache.keys();
    director.replaceScene(buildTargetScene(kTargetMainMenu));  // its back button
    stage.advance(1);
    for (const std::string& key : screenKeys) {
      const bool menuUses = std::find(menuKeys.begin(), menuKeys.end(), key) != menuKeys.end();
      if (!menuUses && cache.textureForKey(key)) {
        ++leftovers;
        names += " " + key;
      }
    }
  }
  std::remove(shotPath("native-tour").c_str());
  std::printf("leftover %d\n", leftovers);
  if (!names.empty()) std::printf("leftover-names%s\n", names.c_str());
  std::printf("peak %.2f\n", peakResidentMiB());
  return 0;
}

void launchAndMemory(Table& table, const BenchPaths& paths) {
  if (paths.hostJar.empty()) {
    table.heading("launch and memory");
    table.add({"launch and memory", NAN, "", "", NAN, Goal::none(), NAN,
               "not measured: built without the Java host"});
    return;
  }
  table.heading("launch to the first drawn frame (headless, videos skipped; " +
                std::to_string(kLaunches) + " interleaved runs, medians)");
  Samples game, jvm, sdl, launchRss;
  const std::string gameShot = shotPath("launch"), sdlShot = shotPath("bare");
  for (int i = 0; i < kLaunches; ++i) {
    std::vector<std::string> probe = javaCommand(paths, "org.opposites.bench.LaunchProbe");
    probe.push_back(gameShot);
    const RunResult g = runProgram(probe, headless(paths));
    game.add(toFirstFrame(g));
    launchRss.add(valueAfter(g.lines, "rss-launch"));
    jvm.add(toFirstFrame(runProgram(javaCommand(paths, "org.opposites.bench.BareJvm"))));
    sdl.add(toFirstFrame(runProgram({paths.bareSdl, "launch", sdlShot}, headless(paths))));
  }
  std::remove(gameShot.c_str());
  std::remove(sdlShot.c_str());
  char note[128];
  std::snprintf(note, sizeof(note),
                "bare JVM %.0f ms (+-%.0f%%), bare SDL2 software %.0f ms (+-%.0f%%)", jvm.median(),
                100 * jvm.spread(), sdl.median(), 100 * sdl.spread());
  table.add({"launch: library load to first drawn frame", game.median(), "ms",
             "bare JVM + SDL software renderer on a surface", jvm.median() + sdl.median(),
             Goal::ratioAtMost(1.5), game.spread(), note});

  table.heading("memory over a tour of every screen reached from the menu, each at its busiest");
  for (bool drawn : {false, true}) {
    std::vector<std::string> tour = javaCommand(paths, "org.opposites.bench.LaunchProbe");
    tour.push_back(drawn ? gameShot : "-");
    for (const std::string& c : tourCommands(drawn)) tour.push_back(c);
    const RunResult t = runProgram(tour, headless(paths));
    std::remove(shotPath("tour").c_str());
    std::remove(gameShot.c_str());
    std::string stops;
    for (const std::string& line : t.lines) {
      if (line.compare(0, 4, "rss-") == 0 && line.compare(0, 10, "rss-launch") != 0) {
        const size_t space = line.find(' ');
        char figure[32];
        std::snprintf(figure, sizeof(figure), " %.0f", std::atof(line.c_str() + space));
        std::string stop = line.substr(4, space - 4);
        for (char& c : stop) c = c == '_' ? ' ' : c;
        stops += (stops.empty() ? "" : ", ") + stop + figure;
      }
    }
    if (drawn) {
      table.add({"peak RSS, JVM + game, a frame drawn at each stop", valueAfter(t.lines, "peak"),
                 "MiB", "", NAN, Goal::none(), NAN,
                 stops.empty() ? "tour failed" : "MiB at each stop: " + stops});
    } else {
      table.add({"peak RSS, JVM + game, headless as the host runs it", valueAfter(t.lines, "peak"),
                 "MiB", "the same process at the menu", valueAfter(t.lines, "rss-menu"),
                 Goal::valueBelow(100), NAN,
                 stops.empty() ? "tour failed" : "MiB at each stop: " + stops});
    }
  }
  const RunResult native = runProgram({paths.self, "--probe", "tour"}, headless(paths));
  table.add({"peak RSS, game alone (native tour)", valueAfter(native.lines, "peak"), "MiB", "", NAN,
             Goal::valueBelow(100), NAN, "same tour, no JVM"});
  std::string names;
  for (const std::string& line : native.lines) {
    if (line.compare(0, 15, "leftover-names ") == 0) names = line.substr(15);
  }
  table.add({"textures still cached after their screen", valueAfter(native.lines, "leftover"), "",
             "", NAN, Goal::valueAtMost(0), NAN, names});
}

}  // namespace bench
