/*
 * Turns lists of durations into percentiles and judges them against a target. Each report() call
 * puts its figures on the benchmark's row and stores both series in a list that lives for the
 * whole process. printSummary() later walks that list in the order of the calls, so it has to run
 * after the benchmarks.
 */
#include "DecisionTimes.h"
#include "TargetVerdict.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace decisiontimes {
namespace {

struct Report {
    Series measured;
    Series reference;
    double targetMicros;
};

std::vector<Report>& reports() {
    static std::vector<Report> all;
    return all;
}

void printSeries(const Series& series) {
    std::printf("  %-34s %9zu decisions   median %9.1f us   p99 %9.1f us   max %9.1f us\n", series.name.c_str(),
                series.micros.size(), percentile(series.micros, 0.5), percentile(series.micros, 0.99),
                percentile(series.micros, 1.0));
}

} // namespace

// Takes the list by value because it sorts it; the caller's series keeps its order.
double percentile(std::vector<double> micros, double fraction) {
    if (micros.empty()) {
        return 0.0;
    }
    std::sort(micros.begin(), micros.end());
    // Rounds to the nearest rank without interpolating: with 4 samples the median is index 2 (0.5
    // * 3 + 0.5), the upper of the middle two.
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(micros.size() - 1) + 0.5);
    return micros[std::min(index, micros.size() - 1)];
}

double threadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void report(benchmark::State& state, Series measured, Series reference, double targetMicros) {
    state.counters["median_us"] = percentile(measured.micros, 0.5);
    state.counters["p99_us"] = percentile(measured.micros, 0.99);
    state.counters["ref_median_us"] = percentile(reference.micros, 0.5);
    state.counters["ref_p99_us"] = percentile(reference.micros, 0.99);
    // Moving empties both series, so the counters above must be read first.
    reports().push_back(Report{std::move(measured), std::move(reference), targetMicros});
}

void printSummary() {
    TargetVerdict verdict;
    for (const Report& entry : reports()) {
        std::printf("\n%s (target: p99 below %.0f us)\n", entry.measured.name.c_str(), entry.targetMicros);
        printSeries(entry.measured);
        printSeries(entry.reference);
        // Only the measured series is judged; the reference is printed for comparison.
        const bool met = verdict.below(percentile(entry.measured.micros, 0.99), entry.targetMicros);
        std::printf("  %s\n", verdictWords(met));
    }
    std::printf("\n");
    verdict.print();
}

} // namespace decisiontimes
