#pragma once

#include "BenchMode.h"
#include "BestOfRounds.h"
#include "TargetVerdict.h"

#include "AllocatorTuning.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orderbench {

// A row of a benchmark of the cost per child or per change among N
// children and among 10 N: its name, the seconds an operation takes among
// `count`, its own two sizes, whether its ratio has the target (at most
// 1.5) and what it needs before it runs (null for nothing; false skips it).
struct Row {
    const char* name;
    double (*round)(int count);
    int small;
    int large;
    bool checked = true;
    bool (*ready)() = nullptr;
};

// Runs the rows and prints their figures and the verdict. Command line:
// [SMALL LARGE [WORD]] gives every row those two sizes and runs only the
// rows whose name holds WORD. The sizes take turns, the best of the rounds
// a size. The status is 1 when a row could not run (no GL context).
template <size_t kRows>
int runRows(int argc, char** argv, const Row (&rows)[kRows]) {
    const bool sized = argc > 2;
    const int givenSmall = sized ? std::atoi(argv[1]) : 0;
    const int givenLarge = sized ? std::atoi(argv[2]) : 0;
    const char* word = argc > 3 ? argv[3] : "";
    if (sized && (givenSmall <= 0 || givenLarge <= 0)) {
        std::fprintf(stderr, "usage: %s [SMALL LARGE [WORD]]\n", argv[0]);
        return 2;
    }
    platform::keepFreedMemoryForReuse(); // as the client does
    TargetVerdict verdict;
    int status = 0;
    std::printf("%-46s %8s %8s %10s %10s\n", "operation", "N", "10 N", "us at N", "us at 10 N");
    for (const Row& row : rows) {
        if (!std::strstr(row.name, word)) continue;
        if (row.ready && !row.ready()) {
            std::printf("%-46s not ready to run\n", row.name);
            status = 1;
            continue;
        }
        const int small = sized ? givenSmall : benchmode::count(row.small, 20);
        const int large = sized ? givenLarge : benchmode::count(row.large, 200);
        const BestCosts cost =
            bestTakingTurns([&](int count) { return row.round(count) * 1e6; }, small, large, benchmode::count(5, 1));
        const double ratio = cost.many / cost.few;
        std::printf("%-46s %8d %8d %10.3f %10.3f   ratio %6.2f %s\n", row.name, small, large, cost.few, cost.many,
                    ratio, row.checked ? "(target <= 1.5)" : "(no target)");
        std::fflush(stdout);
        if (row.checked) verdict.atMost(ratio, 1.5);
    }
    verdict.print();
    return status;
}

} // namespace orderbench
