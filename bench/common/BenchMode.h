#pragma once

#include <cstdlib>
#include <cstring>

// A smoke run (BENCH_SMOKE=1, as the test command starts every benchmark)
// does the same work with a tiny count: it shows that the program still
// builds, ends and prints its figure. Figures come from full runs of a
// Release build.
namespace benchmode {

inline bool smokeRun() {
    const char* value = std::getenv("BENCH_SMOKE");
    return value && std::strcmp(value, "1") == 0;
}

// The full count, or the smoke run's.
inline int count(int full, int smoke) { return smokeRun() ? smoke : full; }

} // namespace benchmode
