// Sources of outside variation that tests replace: wall-clock seconds and the random numbers the
// contests draw. The game calls these instead of time() and arc4random() directly.
#pragma once

#include <cstdint>
#include <functional>

namespace engine::seams {

// Seconds since the epoch (what time(nullptr) answers).
long wallClockSeconds();
void setWallClock(std::function<long()> clock);  // empty restores the real clock

// Monotonic seconds that frames are timed by (a steady clock; tests may replace it).
double frameClockSeconds();
void setFrameClock(std::function<double()> clock);  // empty restores the steady clock

// A uniformly distributed 32-bit number (arc4random's contract).
uint32_t random32();
// The same from the system's own source, whatever setRandom32 installed.
uint32_t systemRandom32();
void setRandom32(std::function<uint32_t()> source);  // empty restores the real source

}  // namespace engine::seams
