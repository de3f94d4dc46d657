#include "engine/director/Fingerprint.h"

#include <cstdio>
#include <cstring>

#include "engine/scene/Scene.h"

namespace engine::recording {

std::string screenName(const Scene* scene) {
  if (!scene) return "";
  if (std::strcmp(scene->typeName(), "Scene") != 0 || scene->getChildren().empty()) {
    return scene->typeName();
  }
  return scene->getChildren().front()->typeName();
}

std::string audioLine(const char* op, const std::string& path) {
  return std::string("audio ") + op + (path.empty() ? "" : " " + path);
}

std::string hostLine(const jni::HostCallNote& note) {
  std::string line = "host " + note.name;
  if (note.intArg) line += " " + std::to_string(*note.intArg);
  if (note.stringArg) line += " " + *note.stringArg;
  return line;
}

void Fingerprint::restart(long frame) {
  digest_ = 1469598103934665603ull;
  frames_ = frame;
  changed_ = true;
}

// FNV-1a over the line's bytes and one more for its end, so that "ab"+"c" is not "a"+"bc".
void Fingerprint::mix(const std::string& line) {
  for (unsigned char c : line) {
    digest_ ^= c;
    digest_ *= 1099511628211ull;
  }
  digest_ ^= 0xFF;
  digest_ *= 1099511628211ull;
  changed_ = true;
}

// By name, never by address: a replay's scenes live elsewhere in memory than the recording's.
void Fingerprint::frameEnded(const Scene* running) {
  ++frames_;
  std::string now = screenName(running);
  if (now == screen_) return;
  screen_ = std::move(now);
  mix("screen " + screen_);
}

bool Fingerprint::takeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

std::string Fingerprint::text() const {
  char text[64];
  std::snprintf(text, sizeof text, "f=%ld h=%016llx", frames_,
                static_cast<unsigned long long>(digest_));
  return std::string(text) + " s=" + screen_;
}

}  // namespace engine::recording
