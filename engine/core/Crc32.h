// CRC-32 (the IEEE polynomial of zip and PNG), incrementally. Pure arithmetic over a table made at
// compile time, so a signal handler may use it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Start with 0; feed the bytes in any number of pieces; the result is the checksum so far.
uint32_t crc32Update(uint32_t crc, const void* data, size_t size);

}  // namespace engine
