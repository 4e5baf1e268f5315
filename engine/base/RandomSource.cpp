/*
 * Draws every number from one shared generator, created and seeded on first use, so a seed repeats
 * a run only when the same draws follow in the same order.
 */
#include "base/RandomSource.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace cocos2d {
namespace {

std::uint32_t initialSeed() {
    if (const char* text = std::getenv("ENGINE_RANDOM_SEED")) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(text, &end, 10);
        // The number must reach the end of the text: "42" is taken, while "42x" or an empty text
        // falls through to the clock.
        if (end != text && *end == '\0') {
            return static_cast<std::uint32_t>(value);
        }
    }
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

RandomSource& RandomSource::instance() {
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() : generator_(initialSeed()) {}

void RandomSource::seed(std::uint32_t value) {
    generator_.seed(value);
}

float RandomSource::next01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
}

float RandomSource::nextMinus1To1() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(generator_);
}

int RandomSource::nextInt(int low, int high) {
    // The distribution requires low <= high; equal bounds also return here, without advancing the
    // generator.
    if (high <= low) {
        return low;
    }
    return std::uniform_int_distribution<int>(low, high)(generator_);
}

} // namespace cocos2d
