/*
 * Counts checks and misses for the header's comparisons, from which met and the printed words
 * follow.
 */
#include "TargetVerdict.h"

#include <cstdio>

bool TargetVerdict::record(bool passed) {
    ++checked_;
    if (!passed) ++missed_;
    return passed;
}

void TargetVerdict::print() const {
    std::printf("%s\n", verdictWords(met()));
    std::fflush(stdout);
}

const char* verdictWords(bool met) { return met ? "target met" : "TARGET MISSED"; }
