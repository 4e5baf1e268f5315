#include "GuanDanRandom.h"

#include "GameRandom.h"

ReseedCounter::ReseedCounter(int32_t start) : value_(start >= 0 && start <= kLast ? start : 0) {}

int32_t ReseedCounter::Take()
{
    const int32_t current = value_;
    value_ = current >= kLast ? 0 : current + 1;
    return current;
}

void Reseed()
{
    static ReseedCounter counter;
    const auto seconds = static_cast<uint32_t>(gamerandom::currentTime());
    gamerandom::seed(seconds + static_cast<uint32_t>(counter.Take()));
}

uint32_t RandomBelow(uint32_t bound)
{
    if (bound == 0) {
        return 0;
    }
    // Read as unsigned so that a source outside rand()'s range still gives an index in bounds.
    return static_cast<uint32_t>(gamerandom::next()) % bound;
}

uint32_t ReseededDraw(uint32_t bound)
{
    Reseed();
    return RandomBelow(bound);
}
