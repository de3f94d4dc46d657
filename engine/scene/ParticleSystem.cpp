/*
 * Runs a particle emitter set up from a plist. init turns the file into config_, onEnter schedules
 * update for every frame, and update emits the particles that are due, then ages and moves the
 * living ones and takes out the dead. draw changes no state and turns each particle into one
 * textured quad. Once the duration is over or stopSystem is called, active_ goes false: emission
 * ends, the living particles play out, and isFinished holds when none remain.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// The stand-in image when a file names none: a small white square.
Texture* whiteSquare() {
  // Made once, at first use, and shared by the emitters that need it. The retain has no matching
  // release, so the image stays for the rest of the run.
  static Texture* texture = [] {
    Texture* t = Texture::createFilled(8, 8, Color4B(255, 255, 255, 255), "particle:white");
    if (t) t->retain();
    return t;
  }();
  return texture;
}

// The most particles one emitter keeps alive: files ask for tens; a count from a broken file
// would otherwise be reserved up front, and a billion particles do not fit in memory.
constexpr int64_t kMostParticles = 10000;

// A colour part of 0..1 as a byte of 0..full. A file's colours may be anything, and a part that
// is not a number stays so through every step, so both ends and NaN are caught here.
uint8_t toByte(float part, uint8_t full) {
  // Written as a negated test because comparisons with NaN are false, so NaN ends here as 0.
  // Otherwise the fraction is cut off: 0.5 of 255 gives 127.
  if (!(part > 0)) return 0;
  if (part >= 1) return full;
  return static_cast<uint8_t>(part * full);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
  return createAutoreleased<ParticleSystem>(plistPath);
}

bool ParticleSystem::init(const std::string& plistPath) {
  const std::string full = Files::instance().fullPath(plistPath);
  std::optional<Value> plist;
  if (!Files::instance().exists(full)) {
    log("missing particle file: %s", plistPath.c_str());
  } else {
    plist = readPlistFile(full);  // logs its own line when malformed
  }
  return initWithDictionary(plist ? *plist : Value::null(), plistPath);
}

bool ParticleSystem::initWithDictionary(const Value& plist, const std::string& plistPath) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  file_ = plistPath;
  if (!plist.isDict()) {
    // A missing or malformed file still gives a valid node: it has no room for particles, and a
    // duration of zero makes its first update set active_ to false.
    config_.maxParticles = 0;
    config_.duration = 0;
    return true;
  }
  readConfig(plist);
  const std::string textureName = plist["texture"].asString();
  if (!textureName.empty()) {
    const size_t slash = plistPath.find_last_of('/');
    // The texture is looked for beside the plist: fx/fire.plist naming fire.png gives fx/fire.png,
    // with slash + 1 keeping the separator.
    const std::string folder = slash == std::string::npos ? "" : plistPath.substr(0, slash + 1);
    texture_ = RefPtr<Texture>(TextureCache::instance().addImage(folder + textureName));
  }
  // Covers both a file that names no texture and an image that came back null.
  if (!texture_) texture_ = RefPtr<Texture>(whiteSquare());
  // update stops emitting at maxParticles, so the vector does not have to grow past this.
  particles_.reserve(config_.maxParticles);
  return true;
}

void ParticleSystem::readConfig(const Value& p) {
  auto real = [&](const char* key, float fallback) {
    return p.has(key) ? p[key].asFloat() : fallback;
  };
  Config& c = config_;
  const int64_t wanted = p.has("maxParticles") ? p["maxParticles"].asInt() : 100;
  if (wanted > kMostParticles) {
    log("particle file %s: maxParticles %lld is more than an emitter holds; %lld it is",
        file_.c_str(), static_cast<long long>(wanted), static_cast<long long>(kMostParticles));
  }
  // Clamped while still signed: a negative count becomes 0 instead of wrapping to a huge unsigned
  // number.
  c.maxParticles = static_cast<unsigned>(std::clamp<int64_t>(wanted, 0, kMostParticles));
  c.duration = real("duration", -1);
  // Kept above zero because the default emission rate divides by it.
  c.lifespan = std::max(0.001f, real("lifespan", 1));
  c.lifespanVariance = real("lifespanVariance", 0);
  // By default particles come at the pace they die: 100 particles living 2 seconds give 50 a
  // second.
  c.emissionRate =
      p.has("emissionRate") ? p["emissionRate"].asDouble() : c.maxParticles / c.lifespan;
  c.angle = real("angle", 90);
  c.angleVariance = real("angleVariance", 0);
  c.speed = real("speed", 100);
  c.speedVariance = real("speedVariance", 0);
  c.gravity = Vec2(real("gravityX", 0), real("gravityY", 0));
  c.positionVariance = Vec2(real("sourcePositionVarianceX", 0), real("sourcePositionVarianceY", 0));
  c.startSize = real("startSize", 32);
  c.startSizeVariance = real("startSizeVariance", 0);
  // A negative end size means the size does not change; emit then sets sizeDelta to 0.
  c.endSize = real("endSize", -1);
  const char* startKeys[4] = {"startColorRed", "startColorGreen", "startColorBlue",
                              "startColorAlpha"};
  const char* endKeys[4] = {"endColorRed", "endColorGreen", "endColorBlue", "endColorAlpha"};
  for (int i = 0; i < 4; ++i) {
    c.startColor[i] = real(startKeys[i], 1);
    // Index 3 is alpha: with no colour keys a particle stays white and fades from opaque to clear.
    c.endColor[i] = real(endKeys[i], i == 3 ? 0 : 1);
  }
  c.rotationStart = real("rotationStart", 0);
  c.rotationEnd = real("rotationEnd", 0);
  c.additive = p["additive"].asBool();
}

float ParticleSystem::randomMinus1To1() {
  return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  schedule(
      "particles", [this](float dt) { update(dt); }, 0);
}

bool ParticleSystem::isFinished() const {
  return !active_ && particles_.empty();
}

void ParticleSystem::stopSystem() {
  active_ = false;
}

void ParticleSystem::emit() {
  const Config& c = config_;
  Particle p{};
  // Stored relative to the emitter, so particles already out move along with the node.
  p.position =
      Vec2(c.positionVariance.x * randomMinus1To1(), c.positionVariance.y * randomMinus1To1());
  const float angle =
      (c.angle + c.angleVariance * randomMinus1To1()) * static_cast<float>(M_PI) / 180;
  const float speed = c.speed + c.speedVariance * randomMinus1To1();
  p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
  // A variance larger than the lifespan could give zero or less; the floor keeps the divisions by
  // it below finite.
  p.lifespan = std::max(0.01f, c.lifespan + c.lifespanVariance * randomMinus1To1());
  p.life = p.lifespan;
  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
  // A change per second that reaches endSize as life runs out: from 32 to 8 in 2 seconds is -12.
  p.sizeDelta = c.endSize < 0 ? 0 : (c.endSize - p.size) / p.lifespan;
  p.rotation = c.rotationStart;
  p.rotationDelta = (c.rotationEnd - c.rotationStart) / p.lifespan;
  for (int i = 0; i < 4; ++i) {
    p.color[i] = c.startColor[i];
    p.colorDelta[i] = (c.endColor[i] - c.startColor[i]) / p.lifespan;
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (active_) {
    if (config_.emissionRate > 0) {
      // Despite its name this is the time between two particles: 50 a second gives 0.02.
      const double rate = 1.0 / config_.emissionRate;
      emitCounter_ += dt;
      // emitCounter_ holds time not yet turned into particles. Starting from 0, an interval of
      // 0.02 and a dt of 0.05 emit two and carry about 0.01 over to the next frame.
      while (particles_.size() < config_.maxParticles && emitCounter_ > rate) {
        emit();
        emitCounter_ -= rate;
      }
      // A full emitter drops its saved-up time, or the room left by dying particles would be
      // filled in a burst.
      if (particles_.size() >= config_.maxParticles) emitCounter_ = 0;
    }
    elapsed_ += dt;
    // A negative duration, the default, runs until stopSystem is called.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      // The last particle takes the dead one's place, which avoids shifting the rest but does not
      // keep their order. i stays put so that the moved particle is updated too.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = p.velocity + config_.gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    for (int k = 0; k < 4; ++k)
      p.color[k] = std::clamp(p.color[k] + p.colorDelta[k] * dt, 0.0f, 1.0f);
    ++i;
  }
  if (autoRemove_ && isFinished() && getParent()) {
    // Removal gives up the parent's reference, perhaps the last one, while update is still
    // running.
    RefPtr<ParticleSystem> keep(this);
    removeFromParent(true);
  }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) {
  if (!texture_) return;
  const Rect full(0, 0, texture_->contentSize().width, texture_->contentSize().height);
  const Vec2 origin = Vec2(getAnchorPoint().x * getContentSize().width,
                           getAnchorPoint().y * getContentSize().height);
  for (const Particle& p : particles_) {
    // Width alone sets the scale, so the image keeps its proportions: size 16 with an 8-wide image
    // gives 2. The floor of 1 avoids dividing by a zero width.
    const float scale = p.size / std::max(1.0f, full.size.width);
    const float r = -p.rotation * static_cast<float>(M_PI) / 180;
    Affine local{
        std::cos(r) * scale, std::sin(r) * scale, -std::sin(r) * scale, std::cos(r) * scale, 0, 0};
    const Vec2 half(full.size.width / 2, full.size.height / 2);
    const Vec2 centre = origin + p.position;
    // Puts the image's middle on centre, so it turns about itself: an unrotated 8 by 8 image at
    // scale 2 gets tx = centre.x - 8.
    local.tx = centre.x - (local.a * half.x + local.c * half.y);
    local.ty = centre.y - (local.b * half.x + local.d * half.y);
    const Color3B tint(toByte(p.color[0], 255), toByte(p.color[1], 255), toByte(p.color[2], 255));
    // The particle's alpha is taken as a share of the node's opacity: 0.5 at opacity 200 gives
    // 100.
    const uint8_t alpha = toByte(p.color[3], opacity);
    renderer.drawTexture(texture_.get(), full, nodeToWorld.concat(local), full.size, tint, alpha,
                         false, false, config_.additive);
  }
}

void ParticleSystem::describe(SceneWriter& writer) const {
  writer.set("file", file_);
  writer.set("particles", static_cast<double>(particles_.size()));
}

}  // namespace engine
