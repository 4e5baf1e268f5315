/*
 * Looks at the child with a waitpid that does not block, once per interval, until it ends or the
 * patience runs out.
 */
#include "ProgramWait.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>

namespace platform {

namespace {

// How often a waiting caller looks whether the program ended.
constexpr std::chrono::milliseconds lookInterval{1};

ProgramOutcome outcomeOf(int status) {
    // The exit status means something only after a normal exit, so a child ended by a signal
    // counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ProgramOutcome::SUCCEEDED : ProgramOutcome::FAILED;
}

void reapWhenEnded(pid_t child) {
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

ProgramOutcome awaitProgram(pid_t child, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return outcomeOf(status);
        if (ended < 0 && errno != EINTR) return ProgramOutcome::FAILED;
        // Tested after the look, so even a patience of 0 notices a child that has already ended.
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(lookInterval);
    }
    reapWhenEnded(child);
    return ProgramOutcome::RUNNING;
}

} // namespace platform
