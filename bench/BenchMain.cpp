// `make bench`: every goal's figure beside its anchor, measured in one run, in one table.
// `opposites_bench --probe NAME ...` runs one probe (the table runs them as child processes).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Sections.h"
#include "bench/Table.h"
#include "bench/Timing.h"
#include "engine/core/Log.h"

namespace bench {

BenchPaths BenchPaths::fromBuild(const std::string& self) {
  BenchPaths p;
  p.self = self;
  p.bareSdl = OPPOSITES_BENCH_BARE_SDL;
  p.bareSdlLayers = OPPOSITES_BENCH_BARE_SDL_LAYERS;
  p.libraryDir = OPPOSITES_BENCH_LIBRARY_DIR;
  p.hostJar = OPPOSITES_BENCH_HOST_JAR;
  p.probeClasses = OPPOSITES_BENCH_PROBE_JAR;
  p.playThroughDir = OPPOSITES_BENCH_PLAYTHROUGH_DIR;
  p.resources = std::string(OPPOSITES_SOURCE_DIR) + "/Resources";
  return p;
}

}  // namespace bench

namespace {

int runProbe(const std::vector<std::string>& args) {
  const std::string name = args.empty() ? "" : args[0];
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (name == "sprite-frame") return bench::spriteFrameProbe(rest);
  if (name == "layers") return bench::layersProbe(rest);
  if (name == "tour") return bench::tourProbe(rest);
  if (name == "window") return bench::windowProbe(rest);
  if (name == "picture-memory") return bench::pictureMemoryProbe(rest);
  std::fprintf(stderr, "opposites_bench: no probe \"%s\"\n", name.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The game's log lines (missing art and so on) are not what this program reports.
  engine::setLogSink([](const std::string&) {});
  if (argc > 1 && std::strcmp(argv[1], "--probe") == 0) {
    return runProbe(std::vector<std::string>(argv + 2, argv + argc));
  }
  const bench::BenchPaths paths = bench::BenchPaths::fromBuild(argv[0]);
  std::printf("Opposites benchmarks: %s; timings are medians of interleaved runs\n",
              bench::hostSummary().c_str());
  std::fflush(stdout);
  // Sections by name on the command line run alone ("screens sprites builds actions launch
  // window recording pictures playthrough"); none runs them all.
  const std::vector<std::string> chosen(argv + 1, argv + argc);
  auto wanted = [&](const char* section) {
    return chosen.empty() || std::find(chosen.begin(), chosen.end(), section) != chosen.end();
  };
  bench::Table table;
  if (wanted("screens")) bench::screenFrames(table);
  if (wanted("sprites")) {
    bench::spriteScenes(table, paths);
    bench::rotatedLayers(table, paths);
  }
  if (wanted("builds")) bench::screenBuilds(table);
  if (wanted("actions")) bench::actionUpdate(table);
  if (wanted("launch")) bench::launchAndMemory(table, paths);
  if (wanted("window")) bench::windowCpu(table, paths);
  if (wanted("recording")) bench::recordingSize(table);
  if (wanted("pictures")) bench::outsidePictures(table, paths);
  if (wanted("playthrough")) bench::playThroughRows(table, paths);
  table.print();
  std::printf("%s\n", table.allGoalsMet() ? "every goal met" : "some goals NOT met");
  return 0;
}
