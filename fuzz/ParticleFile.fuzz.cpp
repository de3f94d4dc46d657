// Particle files: the property list, the emitter's reading of its keys, two seconds of emission
// and drawing. Images the file names are looked up under an empty resource folder, so the
// target never reads real files.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kFrames = 120;
constexpr int kFramesPerDrawing = 30;

engine::Renderer& renderer() {
  static std::unique_ptr<engine::Renderer> made = [] {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / "opposites-fuzz-empty-resources";
    std::filesystem::create_directories(empty);
    engine::Files::instance().setResourceRoot(empty.string());
    std::unique_ptr<engine::Renderer> offscreen = engine::Renderer::createOffscreen(64, 64);
    if (!offscreen) fuzz_support::fail("no offscreen renderer");
    offscreen->setDesignSize(engine::Size(1280, 768));
    return offscreen;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  engine::Renderer& output = renderer();
  const std::optional<engine::Value> plist =
      engine::parsePlist(fuzz_support::bytesOf(data, size), "fuzz");
  if (!plist) return 0;

  engine::RefPtr<engine::ParticleSystem> emitter(new engine::ParticleSystem());
  emitter->release();  // the RefPtr holds the only reference
  emitter->initWithDictionary(*plist, "fuzz/particles.plist");
  emitter->setPosition(640, 384);
  for (int frame = 1; frame <= kFrames; ++frame) {
    emitter->update(1.0f / 60);
    if (frame % kFramesPerDrawing == 0) {
      output.beginFrame();
      emitter->draw(output, emitter->nodeToWorldTransform(), 255);
      output.endFrame();
    }
  }
  emitter.reset();
  engine::AutoreleasePool::instance().drain();
  return 0;
}
