#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Per-decision timings: a benchmark collects one duration per decision and
// reports its median and 99th percentile beside a reference measured on the
// same positions. The summary is printed after all benchmarks ran.
namespace decisiontimes {

struct Series {
    std::string name;
    std::vector<double> micros;
};

double percentile(std::vector<double> micros, double fraction);

// CPU time of the calling thread in microseconds: a decision's own cost on
// one core, without the time other programs of a busy machine take from it.
double threadMicros();

// Adds the counters to the benchmark's row and keeps both series for the summary.
void report(benchmark::State& state, Series measured, Series reference, double targetMicros);

void printSummary();

} // namespace decisiontimes
