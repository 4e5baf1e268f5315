/*
 * Hashes a byte range to 64 or 32 bits. Each word passes through mix before it is folded into the
 * running state, and fasthash32 reduces the 64-bit result.
 */
#include "FastHash.h"

namespace fasthash {

namespace {

constexpr uint64_t multiplier = 0x880355f21e6d1965ULL;

constexpr uint64_t mix(uint64_t h) {
    h ^= h >> 23;
    h *= 0x2127599bf4325c37ULL;
    h ^= h >> 47;
    return h;
}

// Up to eight bytes as one little-endian word, whatever the host's order.
uint64_t littleEndianWord(const uint8_t* bytes, size_t count) {
    uint64_t word = 0;
    for (size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return word;
}

} // namespace

uint64_t fasthash64(const void* data, size_t length, uint64_t seed) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The length enters the starting state, so inputs that differ only in trailing zero bytes
    // start out differently.
    uint64_t h = seed ^ (length * multiplier);
    const size_t wholeWords = length / 8;
    for (size_t i = 0; i < wholeWords; ++i) {
        h ^= mix(littleEndianWord(bytes + 8 * i, 8));
        h *= multiplier;
    }
    const size_t tail = length & 7;
    // Thirteen bytes make one whole word and a tail of 5; a multiple of 8 skips this step.
    if (tail != 0) {
        h ^= mix(littleEndianWord(bytes + 8 * wholeWords, tail));
        h *= multiplier;
    }
    return mix(h);
}

uint32_t fasthash32(const void* data, size_t length, uint32_t seed) {
    const uint64_t h = fasthash64(data, length, seed);
    return static_cast<uint32_t>(h - (h >> 32));
}

} // namespace fasthash
