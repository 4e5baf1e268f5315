#pragma once

#include <cstdint>

// The GuanDan engine's draws: reseeding from the clock and bounded draws,
// all through the shared random seam (GameRandom.h).

// Counts reseeds so that two in the same second seed differently; after
// 99,999,999 it starts again at 0.
class ReseedCounter {
public:
    static constexpr int32_t kLast = 99'999'999;

    // A start outside 0 to kLast is taken as 0.
    explicit ReseedCounter(int32_t start = 0);
    // The current value; the counter then moves on.
    int32_t Take();

private:
    int32_t value_;
};

// Seeds the generator with the current time in seconds (truncated to 32
// bits) plus the engine's process-wide reseed counter, which then moves on.
void Reseed();

// A draw reduced to 0 .. bound - 1 (draw mod bound); 0 when bound is 0.
uint32_t RandomBelow(uint32_t bound);

// The chance draws of the dealer and the robot: Reseed, then RandomBelow(bound).
uint32_t ReseededDraw(uint32_t bound);
