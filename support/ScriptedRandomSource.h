#pragma once

#include "GameRandom.h"

#include <cstdint>
#include <deque>
#include <vector>

// A random source for the rules tests: a fixed clock, the seeds it was given,
// and scripted draws (0 once the script runs out).
class ScriptedRandomSource : public gamerandom::RandomSource {
public:
    int64_t currentTime() override { return time; }
    void seed(uint32_t value) override { seeds.push_back(value); }
    int next() override {
        if (draws.empty()) return 0;
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    }
    int randomMax() const override { return maxValue; }

    int64_t time = 1'700'000'000;
    int maxValue = 0x7FFF;
    std::vector<uint32_t> seeds;
    std::deque<int> draws;
};
