// The standard sprite scenes: 1,000 and 10,000 32-pixel sprites with soft edges, upright or each
// at its own angle, drawn by the engine and by a plain SDL loop making the same calls. Times are
// interleaved frame by frame on one core; instruction counts come from callgrind, which does not
// care how busy the machine is.
#include <SDL.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Sections.h"
#include "bench/Subprocess.h"
#include "bench/Timing.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace bench {
namespace {

constexpr int kSize = 32;

// A disc with a soft rim: blending is needed, as for most game art.
SDL_Surface* discSurface() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSize; ++x) {
      const double d = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
      // Alpha falls by 96 per pixel of distance from the centre and is clamped: it is 255 up to
      // about 13.3 pixels out and 0 from 16. The corner pixel, 21.9 away, is fully transparent.
      const double a = std::clamp((kSize / 2.0 - d) * 96, 0.0, 255.0);
      // The green ramp ends at 31 * 8 = 248, so it fits a byte.
      row[x] = SDL_MapRGBA(s->format, 200, static_cast<Uint8>(x * 8), 50, static_cast<Uint8>(a));
    }
  }
  return s;
}

struct Placement {
  float x, y, angle;
};

// Upright and rotated scenes of one count share their positions and differ only in angle. The x
// and y cycles, 1240 and 728 long, meet again only after 112,840 sprites, so no two of 10,000
// share a centre.
std::vector<Placement> placements(int count, bool rotated) {
  std::vector<Placement> out;
  for (int i = 0; i < count; ++i) {
    out.push_back({static_cast<float>((i * 37) % 1240 + 20),
                   static_cast<float>((i * 53) % 728 + 20),
                   rotated ? static_cast<float>((i * 7) % 360) : 0.0f});
  }
  return out;
}

// One scene, drawable both ways into the same offscreen renderer.
class SpriteScene {
 public:
  // The members are initialised in the order they are declared, so the renderer exists before the
  // textures and sprites made here. Both ways of drawing use this one renderer and the same source
  // surface, which leaves the calls as the difference between them.
  SpriteScene(int count, bool rotated)
      : renderer_(engine::Renderer::createOffscreen(1280, 768)), all_(placements(count, rotated)) {
    engine::DrawShortcuts shortcuts;
    shortcuts.skipUnchanged = false;  // the same frame, drawn again and again to time it
    renderer_->setShortcuts(shortcuts);
    texture_ =
        engine::RefPtr<engine::Texture>(engine::Texture::createWithSurface(discSurface(), "disc"));
    scene_ = engine::RefPtr<engine::Scene>(engine::Scene::create());
    for (const Placement& p : all_) {
      engine::Sprite* s = engine::Sprite::createWithTexture(texture_.get());
      s->setPosition(p.x, p.y);
      s->setRotation(p.angle);
      scene_->addChild(s);
    }
    raw_ = SDL_CreateTextureFromSurface(renderer_->sdlRenderer(), texture_->surface());
  }
  // The texture belongs to the SDL renderer inside renderer_, so it has to go first. This body
  // runs before any member is destroyed.
  ~SpriteScene() { SDL_DestroyTexture(raw_); }

  void engineFrame() {
    renderer_->beginFrame();
    scene_->visit(*renderer_, engine::Affine(), 255);
    renderer_->endFrame();
    // SDL may queue draw calls and run them later. Flushing here puts the frame's real work inside
    // its own timing instead of in the next frame drawn.
    SDL_RenderFlush(renderer_->sdlRenderer());
  }
  void rawFrame() {
    SDL_Renderer* r = renderer_->sdlRenderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect src{0, 0, kSize, kSize};
    for (const Placement& p : all_) {
      SDL_SetTextureColorMod(raw_, 255, 255, 255);
      SDL_SetTextureAlphaMod(raw_, 255);
      // The colour, alpha and blend calls are repeated for each sprite on purpose, although the
      // values never change. Moving them out of the loop would make the anchor cheaper and shift
      // the ratio.
      SDL_SetTextureBlendMode(raw_, SDL_BLENDMODE_BLEND);
      const SDL_FRect dst{p.x - kSize / 2.0f, 768 - p.y - kSize / 2.0f, kSize, kSize};
      SDL_RenderCopyExF(r, raw_, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(r);
  }

 private:
  std::unique_ptr<engine::Renderer> renderer_;
  std::vector<Placement> all_;
  engine::RefPtr<engine::Texture> texture_;
  engine::RefPtr<engine::Scene> scene_;
  SDL_Texture* raw_ = nullptr;
};

// The name becomes the start of the row's label; the count and rotation also travel to the probe
// as command line words.
struct SceneCase {
  const char* name;
  int count;
  bool rotated;
};
constexpr SceneCase kScenes[] = {
    {"1,000 sprites, upright", 1000, false},
    {"1,000 sprites, rotated", 1000, true},
    {"10,000 sprites, upright", 10000, false},
    {"10,000 sprites, rotated", 10000, true},
};

// Runs this program again under callgrind, reads the total from its output file and divides it by
// the frame count the probe prints. A total of 8,000,000 over 4 frames gives 2,000,000. A missing
// file, a missing count or a failing exit code gives NaN.
double instructionsPerFrame(const BenchPaths& paths, const SceneCase& c, bool engine) {
  // The process id in the name keeps two benchmarks running at once from reading each other's
  // file.
  const std::string out = "/tmp/opposites-bench-callgrind." + std::to_string(getpid());
  // Counting is off at the start, so loading and scene building stay out of the total; the probe
  // switches it on around its frames.
  const RunResult run = runProgram({"valgrind", "--tool=callgrind", "--instr-atstart=no",
                                    "--callgrind-out-file=" + out, paths.self, "--probe",
                                    "sprite-frame", std::to_string(c.count),
                                    c.rotated ? "rotated" : "upright", engine ? "engine" : "raw"});
  double total = NAN;
  if (FILE* f = std::fopen(out.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof(line), f)) {
      if (std::sscanf(line, "totals: %lf", &total) == 1) break;
    }
    std::fclose(f);
  }
  std::remove(out.c_str());
  const double frames = valueAfter(run.lines, "frames");
  return run.exitCode == 0 ? total / frames : NAN;
}

}  // namespace

// Takes the sprite count, "rotated" or "upright", and "engine" or "raw", in the order
// instructionsPerFrame passes them. Any other second word means upright and any other third word
// means raw. Fewer than three arguments return 2.
int spriteFrameProbe(const std::vector<std::string>& args) {
  if (args.size() < 3) return 2;
  SpriteScene scene(std::stoi(args[0]), args[1] == "rotated");
  const bool engine = args[2] == "engine";
  auto frame = [&] { engine ? scene.engineFrame() : scene.rawFrame(); };
  for (int i = 0; i < 3; ++i) frame();  // copies made, caches warm
  constexpr int kFrames = 4;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < kFrames; ++i) frame();
  CALLGRIND_STOP_INSTRUMENTATION;
  // The caller divides by this printed number, so kFrames can change without touching it.
  std::printf("frames %d\n", kFrames);
  return 0;
}

void spriteScenes(Table& table, const BenchPaths& paths) {
  table.heading("sprite scenes: engine against a plain SDL loop making the same calls");
  for (const SceneCase& c : kScenes) {
    Samples engineTimes, rawTimes, ratios;
    {
      SpriteScene scene(c.count, c.rotated);
      // Pinned after the scene is built and released before it is destroyed, so only the warm-up
      // and timed frames run on the single core.
      PinnedToOneCore pin;
      for (int i = 0; i < 3; ++i) {
        scene.engineFrame();
        scene.rawFrame();
      }
      // The large scenes draw ten times the sprites a frame, so they get about half the rounds.
      const int rounds = c.count > 5000 ? 31 : 61;
      for (int i = 0; i < rounds; ++i) {
        // Alternate which goes first, so neither always follows the other's cache state.
        double engineMs = 0, rawMs = 0;
        for (int k = 0; k < 2; ++k) {
          const bool engineNow = (i + k) % 2 == 0;
          const double t0 = nowSeconds();
          engineNow ? scene.engineFrame() : scene.rawFrame();
          (engineNow ? engineMs : rawMs) = (nowSeconds() - t0) * 1e3;
        }
        engineTimes.add(engineMs);
        rawTimes.add(rawMs);
        // Each ratio comes from two frames drawn back to back, so a slow spell tends to hit both
        // and largely cancels: 4.4 ms over 4.0 ms and 8.8 over 8.0 both give 1.1.
        ratios.add(engineMs / rawMs);
      }
    }
    char note[96];
    std::snprintf(note, sizeof(note), "ratio %.3f (paired frames); raw noise +-%.1f%%",
                  ratios.median(), 100 * rawTimes.spread());
    TableRow row{std::string(c.name) + ": draw",
                 engineTimes.median(),
                 "ms",
                 "plain SDL loop",
                 rawTimes.median(),
                 Goal::ratioAtMost(1.03),
                 engineTimes.spread(),
                 note};
    // Once set, this is what ratio() returns, so the goal is judged on it and the ratio column can
    // differ slightly from the two medians divided.
    row.pairedRatio = ratios.median();
    table.add(row);
  }
  for (const SceneCase& c : kScenes) {
    if (c.count > 1000) continue;  // the fixed scenes: callgrind is slow
    const double engine = instructionsPerFrame(paths, c, true);
    const double raw = instructionsPerFrame(paths, c, false);
    char note[96];
    std::snprintf(note, sizeof(note), "ratio %.4f; callgrind, exact", engine / raw);
    // The spread is NaN because there is a single count, not a set of samples. When the count is
    // NaN the goal stays unjudged and the note explains the gap.
    table.add({std::string(c.name) + ": instructions", engine, "/frame", "plain SDL loop", raw,
               Goal::ratioAtMost(1.02), NAN, std::isnan(engine) ? "valgrind not found" : note});
  }
}

}  // namespace bench
