#pragma once

#include <cstdio>
#include <cstdlib>

// A property of the parser that must hold for every input: when it does
// not, the input is a finding, reported as a crash.
#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
