#pragma once

#include <functional>
#include <string>

// What a function run in a child process of the test gave: its result, and
// what the child printed on its standard output (its log lines). For what
// must not reach the test's own process, such as a file-size limit, which
// would also cut what the test captures of its output.
struct ChildRun {
    bool result = false;
    std::string output;
};

ChildRun runInChild(const std::function<bool()>& run);

// The same under a file-size limit of `bytes` (SIGXFSZ ignored, so that a
// write past the limit fails as a write does).
ChildRun runUnderFileSizeLimit(unsigned long bytes, const std::function<bool()>& run);
