#include "engine/core/Seams.h"

#include <stdlib.h>

#include <ctime>

namespace engine::seams {
namespace {

std::function<long()>& clockOverride() {
  static std::function<long()> f;
  return f;
}

std::function<uint32_t()>& randomOverride() {
  static std::function<uint32_t()> f;
  return f;
}

}  // namespace

long wallClockSeconds() {
  if (clockOverride()) return clockOverride()();
  return static_cast<long>(std::time(nullptr));
}

void setWallClock(std::function<long()> clock) {
  clockOverride() = std::move(clock);
}

uint32_t random32() {
  if (randomOverride()) return randomOverride()();
  return arc4random();
}

void setRandom32(std::function<uint32_t()> source) {
  randomOverride() = std::move(source);
}

}  // namespace engine::seams
