#pragma once

#include <cstdint>

// The clock and the random generator that every rules engine draws from.
//
// The rules are written against the C runtime: seconds from `time`, seeds
// through `srand`, draws from `rand`. They call the three functions below
// instead, which go to the C runtime unless a test installs its own source
// (a fixed clock, scripted draws) with ScopedRandomSource.
namespace gamerandom {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int64_t currentTime() = 0;   // seconds, like time(nullptr)
    virtual void seed(uint32_t seed) = 0; // like srand(seed)
    virtual int next() = 0;              // like rand(): 0 .. randomMax()
    virtual int randomMax() const = 0;   // like RAND_MAX
};

// The source in use: the C runtime unless a ScopedRandomSource is alive.
RandomSource& currentSource();

int64_t currentTime();
void seed(uint32_t seed);
int next();

// Installs a source for its own lifetime, restoring the previous one after.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};

} // namespace gamerandom
