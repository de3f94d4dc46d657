// What the host reports to the game through its native methods. jni/ reaches the game only
// through Classes/app, so the host natives forward here.
#pragma once

namespace host_events {

// The host's video has ended: the player that waits for it hands its scene to the director. A
// report without a waiting player (a second one for one video) is logged and ignored.
void videoEnded();

}  // namespace host_events
