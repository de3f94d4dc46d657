// A particle emitter described by a property list (keys: engine/FORMATS.md). Particles move in
// the emitter's own space, centred on its anchor point.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Value;

class ParticleSystem : public Node {
 public:
  // Resource-relative property list; a missing or malformed file logs one line and yields an
  // emitter that emits nothing (and, with auto-remove, removes itself on its first frame).
  static ParticleSystem* create(const std::string& plistPath);
  bool init(const std::string& plistPath);
  // The same from a dictionary already read; `plistPath` names the file for the log and is the
  // folder the texture name is relative to.
  bool initWithDictionary(const Value& plist, const std::string& plistPath);
  const char* typeName() const override { return "ParticleSystem"; }

  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  // Emitted its duration and no particle left alive.
  bool isFinished() const;
  void stopSystem();  // stops emitting; live particles play out
  size_t particleCount() const { return particles_.size(); }
  const std::string& file() const { return file_; }

  void onEnter() override;
  void update(float dt);
  void draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) override;
  void describe(SceneWriter& writer) const override;

 private:
  struct Particle {
    Vec2 position;  // relative to the emitter's position when born
    Vec2 velocity;
    float life, lifespan;
    float size, sizeDelta;
    float rotation, rotationDelta;
    float color[4], colorDelta[4];
  };
  struct Config {
    unsigned maxParticles = 100;
    double duration = -1;
    double emissionRate = -1;
    float lifespan = 1, lifespanVariance = 0;
    float angle = 90, angleVariance = 0;
    float speed = 100, speedVariance = 0;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 32, startSizeVariance = 0, endSize = -1;
    float startColor[4] = {1, 1, 1, 1};
    float endColor[4] = {1, 1, 1, 0};
    float rotationStart = 0, rotationEnd = 0;
    bool additive = false;
  };
  void readConfig(const Value& plist);
  void emit();
  float randomMinus1To1();

  Config config_;
  std::vector<Particle> particles_;
  RefPtr<Texture> texture_;
  std::string file_;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  bool active_ = true;
  bool autoRemove_ = false;
  std::minstd_rand random_{12345};
};

}  // namespace engine
