#pragma once

#include <cmath>
#include <cstdint>

// How a script number (a double) is stored into a native number. These are
// the program's own rules, not ECMAScript's modular ToInt32/ToUint32: a value
// that does not fit gives a fixed answer. Every out-of-range case is tested
// before a cast, since casting an out-of-range double is undefined.
namespace numberstore {

// The nearest float; beyond the float range an infinity of the same sign.
inline float toFloat(double value) {
    // Halfway between the largest float and the next power of two: from there
    // on the nearest float is the infinity.
    constexpr double firstInfinite = 340282356779733661637539395458142568448.0;
    if (value >= firstInfinite) return HUGE_VALF;
    if (value <= -firstInfinite) return -HUGE_VALF;
    return static_cast<float>(value);
}

// Truncated toward zero; NaN, the infinities and values outside the int32
// range give -2147483648.
inline int32_t toInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The low 16 bits of the int32 store.
inline uint16_t toLow16(double value) {
    return static_cast<uint16_t>(static_cast<uint32_t>(toInt32(value)));
}

// The low 8 bits of the int32 store.
inline uint8_t toByte(double value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(toInt32(value)));
}

// Truncated toward zero to a signed 64-bit integer, of which the low 32 bits
// remain; NaN, the infinities and magnitudes of 2^63 or more give 0.
inline uint32_t toUint32(double value) {
    if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

// A native address that reached scripts as a number: the whole 64 bits of a
// non-negative value below 2^64, a negative value two's-complement; NaN, the
// infinities and values outside those ranges give 0.
inline uintptr_t toAddress(double value) {
    if (value >= 0.0 && value < 18446744073709551616.0) return static_cast<uintptr_t>(value);
    if (value < 0.0 && value > -9223372036854775808.0) {
        return static_cast<uintptr_t>(static_cast<int64_t>(value));
    }
    return 0;
}

} // namespace numberstore
