#pragma once

#include <cstddef>
#include <cstdint>

// The fast-hash functions of Zilong Tan: fasthash64 mixes the input as
// little-endian 8-byte words plus a tail of 0 to 7 bytes; fasthash32 folds
// that 64-bit hash h into h - (h >> 32).
namespace fasthash {

uint64_t fasthash64(const void* data, size_t length, uint64_t seed);
uint32_t fasthash32(const void* data, size_t length, uint32_t seed);

} // namespace fasthash
