/*
 * Runs a function in a forked child, collects its standard output through a pipe until the child
 * closes it, and turns the exit code back into the function's result.
 */
#include "ChildRun.h"

#include "LoweredFileSizeLimit.h"

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

ChildRun runInChild(const std::function<bool()>& run) {
    int output[2];
    if (::pipe(output) != 0) return {false, "no pipe for the child's output"};
    // Text still buffered at the fork would be copied into the child and show up in its output
    // too.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(output[0]);
        ::dup2(output[1], STDOUT_FILENO);
        const bool result = run();
        std::fflush(stdout);
        ::_exit(result ? 0 : 1);
    }
    ::close(output[1]);
    ChildRun outcome;
    char buffer[4096];
    // Read to the end before waiting, since a child blocked on a full pipe would never exit.
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) outcome.output.append(buffer, static_cast<size_t>(got));
        else if (errno != EINTR) break;
    }
    ::close(output[0]);
    int status = 0;
    // A failed fork or a child ended by a signal counts as false.
    outcome.result = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

ChildRun runUnderFileSizeLimit(unsigned long bytes, const std::function<bool()>& run) {
    return runInChild([&] {
        const LoweredFileSizeLimit limit(bytes);
        return limit.isSet() && run();
    });
}
