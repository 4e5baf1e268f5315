#pragma once

#include <cstdint>
#include <random>

namespace cocos2d {

// The engine's one source of random numbers (particles, grid effects):
// a Mersenne twister that tests seed to make runs repeat. It starts from the
// setting ENGINE_RANDOM_SEED when that is a number, else from the clock.
class RandomSource {
public:
    static RandomSource& instance();

    void seed(std::uint32_t value);
    // Uniform in [0, 1).
    float next01();
    // Uniform in [-1, 1).
    float nextMinus1To1();
    // Uniform whole number in [low, high]; low when high < low.
    int nextInt(int low, int high);

private:
    RandomSource();
    std::mt19937 generator_;
};

// Short forms of the shared source.
inline float rand_0_1() { return RandomSource::instance().next01(); }
inline float rand_minus1_1() { return RandomSource::instance().nextMinus1To1(); }

} // namespace cocos2d
