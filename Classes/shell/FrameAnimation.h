// The games' frame-animation routine: frames named "<stem><i>.png" for i = 1..count (count..1
// when `reverse` is not 0) from the sprite-frame cache, `secondsPerFrame` apart, run on `node`
// once or forever. A name that does not fit the 64-byte name buffer, or a frame the cache does
// not hold, is logged and skipped; with no frame left nothing is run.
#pragma once

namespace engine {
class Node;
}

void runNumberedFrameAnimation(const char* stem, int count, engine::Node* node, bool loop,
                               int reverse, float secondsPerFrame);
