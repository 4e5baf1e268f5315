#pragma once

#include "BenchMode.h"

#include <cstdio>
#include <cstdlib>

// What a benchmark of the cost at N and at 10 N runs: the two sizes (by
// default 10,000 and 100,000, a smoke run's tiny ones), the word that picks
// the rows whose names hold it (every row by default) and the rounds a size.
// Its command line: PROGRAM [SMALL LARGE [WORD]].
struct TwoSizes {
    int small = 0;
    int large = 0;
    const char* word = "";
    int rounds = 0;
};

// False, with the usage printed, when a size given is not a positive number.
inline bool readTwoSizes(int argc, char** argv, TwoSizes& sizes) {
    sizes.small = argc > 2 ? std::atoi(argv[1]) : benchmode::count(10000, 20);
    sizes.large = argc > 2 ? std::atoi(argv[2]) : benchmode::count(100000, 200);
    sizes.word = argc > 3 ? argv[3] : "";
    sizes.rounds = benchmode::count(5, 1);
    if (sizes.small > 0 && sizes.large > 0) return true;
    std::fprintf(stderr, "usage: %s [SMALL LARGE [WORD]]\n", argv[0]);
    return false;
}
