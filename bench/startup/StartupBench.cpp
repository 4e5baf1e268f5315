// Start-up time: from starting the client headless on a one-line main.js to
// its first printed script line, beside a minimal embedding of the same
// SpiderMonkey (minimal_embedding) that creates a context and a global and
// evaluates the line, started the same way in the same run; the two take
// turns. Prints both medians. Target: within 1.5 times the minimal embedding
// plus 50 ms.
#include "BenchMode.h"
#include "ClientProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from the start of the program to its first script line, or
// a negative number when it printed none.
double millisToFirstScriptLine(const char* program) {
    const Clock::time_point start = Clock::now();
    ClientProcess process(program, STARTUP_GAME_DIR, {"ENGINE_FRAME_LIMIT=1"});
    std::string line;
    while (process.readLine(line)) {
        if (line.rfind("JS: ", 0) == 0) return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return -1.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    const int runs = benchmode::count(21, 3);
    std::vector<double> client;
    std::vector<double> minimal;
    for (int run = 0; run < runs; ++run) {
        client.push_back(millisToFirstScriptLine(CLIENT_PROGRAM));
        minimal.push_back(millisToFirstScriptLine(MINIMAL_EMBEDDING_PROGRAM));
        if (client.back() < 0 || minimal.back() < 0) {
            std::printf("startup: a program printed no script line\n");
            return 1;
        }
    }
    const double clientMillis = median(client);
    const double minimalMillis = median(minimal);
    const double target = 1.5 * minimalMillis + 50.0;
    std::printf("start-up to the first script line, median of %d runs\n", runs);
    std::printf("  minimal embedding %8.1f ms\n", minimalMillis);
    std::printf("  client            %8.1f ms  (target: at most %.1f ms) %s\n", clientMillis, target,
                clientMillis <= target ? "target met" : "TARGET MISSED");
    return 0;
}
