/*
 * Answers wall-clock time, frame time and random numbers from an installed replacement when there
 * is one, and from the system otherwise. Each replacement is a function-local static reached
 * through its own accessor, so it is constructed on first use, even when a static initialiser
 * elsewhere asks first. No lock is taken here, so a replacement has to be installed while no other
 * thread is reading it.
 */
#include "engine/core/Seams.h"

#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <random>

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

std::function<double()>& frameClockOverride() {
  static std::function<double()> f;
  return f;
}

}  // namespace

double frameClockSeconds() {
  if (frameClockOverride()) return frameClockOverride()();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void setFrameClock(std::function<double()> clock) {
  frameClockOverride() = std::move(clock);
}

long wallClockSeconds() {
  if (clockOverride()) return clockOverride()();
  return static_cast<long>(std::time(nullptr));
}

void setWallClock(std::function<long()> clock) {
  clockOverride() = std::move(clock);
}

uint32_t random32() {
  if (randomOverride()) return randomOverride()();
  return systemRandom32();
}

// Does not consult randomOverride(), so a replacement source may itself call this without ending
// up in endless recursion.
uint32_t systemRandom32() {
#if defined(__GLIBC__) || defined(__BIONIC__) || defined(__APPLE__)
  return arc4random();
#else
  // A C library without arc4random (musl, which the browser build links): the same contract, a
  // uniform draw from the system's entropy.
  static std::random_device device;
  return static_cast<uint32_t>(device());
#endif
}

void setRandom32(std::function<uint32_t()> source) {
  randomOverride() = std::move(source);
}

}  // namespace engine::seams
