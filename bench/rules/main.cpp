/*
 * Runs the registered benchmarks, then prints a summary.
 */
#include <benchmark/benchmark.h>

#include "DecisionTimes.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so leftovers end the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    decisiontimes::printSummary();
    benchmark::Shutdown();
    return 0;
}
