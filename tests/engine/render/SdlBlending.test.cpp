// Four pixels blended at once come out as four blended one at a time (the one-at-a-time forms
// are checked against SDL's own drawing elsewhere), over enough pixel pairs to meet every case of
// blue's borrow and carry reaching red.
#include "engine/render/SdlBlending.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using namespace engine::sdl_blending;

#if defined(__SSE2__)
TEST(SdlBlending, FourAtATimeMatchOneAtATimeForEveryAlpha) {
  std::mt19937 random(7);
  size_t differing[2] = {0, 0};
  for (int round = 0; round < (1 << 18); ++round) {
    alignas(16) uint32_t s[4], d[4], got[4];
    for (int k = 0; k < 4; ++k) {
      s[k] = random();
      d[k] = random();
    }
    const __m128i s4 = _mm_load_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i d4 = _mm_load_si128(reinterpret_cast<const __m128i*>(d));
    _mm_store_si128(reinterpret_cast<__m128i*>(got), lanes::blend4<true>(s4, d4));
    for (int k = 0; k < 4; ++k) differing[0] += got[k] != mmxBlend(s[k], d[k]);
    _mm_store_si128(reinterpret_cast<__m128i*>(got), lanes::blend4<false>(s4, d4));
    for (int k = 0; k < 4; ++k) differing[1] += got[k] != packedBlend(s[k], d[k]);
  }
  EXPECT_EQ(differing[0], 0u) << "mmxBlend";
  EXPECT_EQ(differing[1], 0u) << "packedBlend";
}
#endif

}  // namespace
