#pragma once

// The best of several rounds of a measure at a few items and at many, the
// two counts taking turns so that a stretch of load on the machine weighs
// on both alike.

#include <algorithm>

struct BestCosts {
    double few;
    double many;
};

template <class Measure>
BestCosts bestTakingTurns(Measure measure, int few, int many, int rounds) {
    BestCosts best{measure(few), measure(many)};
    for (int round = 1; round < rounds; ++round) {
        best.few = std::min(best.few, measure(few));
        best.many = std::min(best.many, measure(many));
    }
    return best;
}
