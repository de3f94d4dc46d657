// One reset of every engine service, for tests: each test (the stage harness, the engine's test
// fixtures) starts from an engine as at first use and leaves one behind.
#pragma once

namespace engine {

// Puts back, as at start:
// - the director: no scenes, no pending change, no renderer, the 1280 x 768 stage, 1/60 s frames,
//   animating and not paused; with it every action, timer, touch and back-key handler, the
//   auto-release pool, and the sprite-frame and texture caches;
// - the notification centre (no observers, no posts counted);
// - audio: a fresh recording backend (nothing plays; the calls are recorded);
// - the HTTP client: its network thread stopped, pending transfers dropped without their
//   call-backs, the default timeouts and body limit;
// - the file worker's finished jobs dropped, and the picture decode workers ended (they start
//   again at the next decode), so a test leaves no thread that a fork would copy half of;
// - the seams: the real wall clock, frame clock and random source;
// - files and settings: the resource root and writable folder read from the environment again,
//   the stored settings read again from there.
// The log sink and the host's method lookup belong to their test doubles (LogCapture,
// HostDouble), which put them back themselves; they are left alone here.
void resetForTests();

}  // namespace engine
