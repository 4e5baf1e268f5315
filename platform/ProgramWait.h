#pragma once

#include <chrono>
#include <sys/types.h>

namespace platform {

enum class ProgramOutcome {
    // It ended with exit status 0.
    SUCCEEDED,
    // It ended otherwise (another status, a signal), or cannot be waited for.
    FAILED,
    // It still runs.
    RUNNING,
};

// Waits at most `patience` for a program this process started (see
// ProgramStart) to end. One that still runs then is reaped by a thread of
// its own once it ends, so that it leaves no zombie behind while nobody
// waits for it.
ProgramOutcome awaitProgram(pid_t child, std::chrono::milliseconds patience);

} // namespace platform
