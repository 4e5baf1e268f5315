/*
 * Turns 64-bit draws of a seeded generator into doubles and joins their text into one JSON array.
 */
#include "RandomDoubles.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>

std::string randomDoubleList(std::size_t count, unsigned seed) {
    std::mt19937_64 random(seed);
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        // The longest shortest form, such as -2.2250738585072014e-308, takes 24 characters, so 32
        // hold any finite double.
        char text[32];
        const auto written = std::to_chars(std::begin(text), std::end(text), value);
        if (i) list += ',';
        list.append(text, written.ptr);
    }
    return list + "]";
}
