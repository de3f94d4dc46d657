// The parts of the benchmark table. Each adds its rows; the probes are the same program run again
// (under callgrind, in a window, as a fresh process for its memory figures).
#pragma once

#include <string>
#include <vector>

#include "bench/Table.h"

namespace testing_support {
class StageHarness;
}

namespace bench {

struct ScreenRow;

// Where the programs the benchmark runs live (compiled in by CMake).
struct BenchPaths {
  std::string self;            // this program, for its probes
  std::string bareSdl;         // the bare SDL2 program
  std::string bareSdlLayers;   // the plain SDL2 program drawing the rotated layers
  std::string libraryDir;      // libopposites.so
  std::string hostJar;         // the host classes
  std::string probeClasses;    // LaunchProbe, BareJvm, PlayThroughProbe, BareAwtWindow
  std::string playThroughDir;  // libopposites_playthrough.so
  std::string resources;
  static BenchPaths fromBuild(const std::string& self);
};

void playSteps(testing_support::StageHarness& stage, const ScreenRow& row);
bool routed(int target);

void screenFrames(Table& table);
void screenBuilds(Table& table);
void spriteScenes(Table& table, const BenchPaths& paths);
void rotatedLayers(Table& table, const BenchPaths& paths);
void actionUpdate(Table& table);
void launchAndMemory(Table& table, const BenchPaths& paths);
void windowCpu(Table& table, const BenchPaths& paths);
void recordingSize(Table& table);
void outsidePictures(Table& table, const BenchPaths& paths);
void playThroughRows(Table& table, const BenchPaths& paths);

// Probes: `<self> --probe NAME ARGS...`; each prints "key value" lines.
int spriteFrameProbe(const std::vector<std::string>& args);
int layersProbe(const std::vector<std::string>& args);
int tourProbe(const std::vector<std::string>& args);
int windowProbe(const std::vector<std::string>& args);
int pictureMemoryProbe(const std::vector<std::string>& args);

}  // namespace bench
