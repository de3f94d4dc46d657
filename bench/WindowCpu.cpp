// Process CPU per second of wall time on the main menu in a real window at 60 Hz (the GPU renderer
// SDL picks; on a machine without a GPU, Mesa's llvmpipe on the CPU), against a plain SDL program
// drawing the same frame. Without a display the benchmark starts a virtual one (Xvfb).
#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/shell/TargetScenes.h"
#include "bench/RawReplay.h"
#include "bench/Sections.h"
#include "bench/Subprocess.h"
#include "bench/Timing.h"
#include "bench/VirtualDisplay.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

// Seconds. The first part is drawn but left out of the figure, so start-up costs do not count.
constexpr double kWarmUp = 1.0, kMeasured = 4.0;

// Empties the event queue once a frame, as a windowed program must to stay responsive; the events
// themselves are ignored.
void pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}

// Runs `frame` at 60 Hz; answers CPU seconds per wall second over the measured part.
template <typename Frame>
double cpuPerSecond(Frame frame, int* frames) {
  // Frames are due at fixed steps from this moment, not a sixtieth after the last one ended, so
  // oversleeping does not add up. After a slow frame the loop skips the wait until it has caught
  // up.
  double next = nowSeconds();
  double cpuStart = 0, wallStart = 0;
  const double begin = nowSeconds();
  *frames = 0;
  for (;;) {
    const double now = nowSeconds();
    // A wallStart of 0 means the warm-up is still running. CPU and wall time are sampled together
    // here so that they cover the same span.
    if (wallStart == 0 && now - begin >= kWarmUp) {
      cpuStart = processCpuSeconds();
      wallStart = now;
    }
    if (wallStart != 0 && now - wallStart >= kMeasured) break;
    pumpEvents();
    frame();
    if (wallStart != 0) ++*frames;
    next += 1.0 / 60;
    const double wait = next - nowSeconds();
    if (wait > 0) usleep(static_cast<useconds_t>(wait * 1e6));
  }
  // For example, 0.2 CPU seconds over 4 seconds gives 0.05. The CPU time covers all threads of the
  // process, so software rendering on several threads counts too and the result can exceed 1.
  return (processCpuSeconds() - cpuStart) / (nowSeconds() - wallStart);
}

}  // namespace

// Prints the CPU share of drawing the menu, by the engine's main loop for "engine" and by
// replaying one captured frame for any other word. It returns 2 without arguments and 3 when no
// window or renderer can be made; no cpu line is printed then, so the caller reads NaN.
int windowProbe(const std::vector<std::string>& args) {
  if (args.empty()) return 2;
  const bool engineDraws = args[0] == "engine";
  // With "chosen" neither override below applies, and the printed filter line tells which filter
  // the renderer picked for itself.
  const std::string filter = args.size() < 2 ? "chosen" : args[1];
  testing_support::StageHarness stage;  // resources, quiet audio, a fixed clock
  engine::Director& director = engine::Director::instance();
  stage.run(buildTargetScene(kTargetMainMenu));
  stage.advance(2);
  int frames = 0;
  double cpu = NAN;
  std::string rendererName;
  if (engineDraws) {
    std::unique_ptr<engine::Renderer> window = engine::Renderer::createWindow("bench", 1280, 768);
    if (!window) return 3;
    window->setDesignSize(director.getDesignSize());
    if (filter == "linear") window->setTextureFilter(engine::TextureFilter::Linear);
    if (filter == "nearest") window->setTextureFilter(engine::TextureFilter::Nearest);
    std::printf("filter %s\n",
                window->textureFilter() == engine::TextureFilter::Linear ? "linear" : "nearest");
    SDL_RendererInfo info;
    SDL_GetRendererInfo(window->sdlRenderer(), &info);
    // The name and filter are read before the window renderer is moved into the director, because
    // the local pointer is empty afterwards.
    rendererName = info.name;
    director.setRenderer(std::move(window));
    director.setDrawEveryFrame(true);
    // The counters run from here, so they include the warm-up frames that the printed frame count
    // leaves out.
    director.renderer()->resetCounters();
    cpu = cpuPerSecond([&] { director.mainLoop(1.0 / 60); }, &frames);
    const engine::DrawCounters& c = director.renderer()->counters();
    std::printf("unchanged %u\npartial %u\n", c.unchanged, c.partial);
  } else {
    engine::Renderer* offscreen = director.renderer();
    // The menu is drawn once offscreen so that its frame calls can be captured; the scene is not
    // visited again while timing.
    offscreen->beginFrame();
    director.getRunningScene()->visit(*offscreen, engine::Affine(), 255);
    offscreen->endFrame();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 3;
    SDL_Window* w =
        SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 768, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return 3;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    rendererName = info.name;
    {
      // The inner block ends the replay's life before the SDL renderer it was built on is
      // destroyed.
      RawReplay raw(r);
      raw.capture(offscreen->frameCalls());
      cpu = cpuPerSecond(
          [&] {
            raw.draw();
            SDL_RenderPresent(r);
          },
          &frames);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
  }
  std::printf("cpu %.4f\nframes %d\nrenderer %s\n", cpu, frames, rendererName.c_str());
  return 0;
}

void windowCpu(Table& table, const BenchPaths& paths) {
  table.heading(
      "main menu in a real window at 60 Hz, the engine's own frame loop: process CPU "
      "seconds per second");
  // Lives until the function returns, so a virtual server it started outlasts all the runs below.
  VirtualDisplay display;
  if (display.name().empty()) {
    table.add({"menu in a window", NAN, "", "", NAN, Goal::none(), NAN,
               "no display and no Xvfb: not measured"});
    return;
  }
  const std::map<std::string, std::string> env = display.environment();
  Samples chosen, bare, raw;
  std::string rendererName, bareRenderer, chosenFilter;
  // The three programs take turns rather than running in batches, so a change in the machine's
  // load tends to touch them all. Each run is a fresh process, and the median of three goes into
  // the table.
  for (int i = 0; i < 3; ++i) {
    const RunResult c = runProgram({paths.self, "--probe", "window", "engine", "chosen"}, env);
    chosen.add(valueAfter(c.lines, "cpu"));
    for (const std::string& line : c.lines) {
      // valueAfter reads only numbers, so text values are cut out by hand; 9 is the length of
      // "renderer " with its space. The last run's names are the ones shown.
      if (line.compare(0, 9, "renderer ") == 0) rendererName = line.substr(9);
      if (line.compare(0, 7, "filter ") == 0) chosenFilter = line.substr(7);
    }
    const RunResult b = runProgram({paths.bareSdl, "window", "4"}, env);
    bare.add(valueAfter(b.lines, "cpu"));
    for (const std::string& line : b.lines) {
      if (line.compare(0, 9, "renderer ") == 0) bareRenderer = line.substr(9);
    }
    raw.add(valueAfter(runProgram({paths.self, "--probe", "window", "raw"}, env).lines, "cpu"));
  }
  const std::string where = "engine renderer \"" + rendererName + "\", bare \"" + bareRenderer +
                            "\"" + (display.ours() ? " on a virtual display" : "") + ", 3 runs";
  // The engine may use at most four fifths of the bare program's CPU: against 0.10 it has to stay
  // at or below 0.08.
  table.add({"menu, engine (" + chosenFilter + " filtering, as chosen)", chosen.median(), "cpu-s/s",
             "bare SDL2 GL window, a full-screen texture a frame", bare.median(),
             Goal::ratioAtMost(0.8), chosen.spread(), where});
  // This row has no goal. It shares the anchor of the row above, so the two ratios show what
  // replaying the whole frame costs beside the engine's own loop.
  table.add({"menu, plain SDL drawing the engine's frame whole", raw.median(), "cpu-s/s",
             "bare SDL2 GL window, a full-screen texture a frame", bare.median(), Goal::none(),
             raw.spread(), "every call of the frame, every frame, on SDL's accelerated renderer"});
}

}  // namespace bench
