// Start-up time: from starting the client headless on a one-line main.js to
// its first printed script line and to its first drawn frame, beside two
// reference programs started the same way in the same run: a minimal
// embedding of the same SpiderMonkey (minimal_embedding: context, global,
// the one line) and a minimal program that makes the same headless GL
// context and draws one cleared frame (minimal_gl_context). The three take
// turns. Prints the medians. Target: the client's first frame within the
// two references' sum plus 50 ms.
#include "BenchMode.h"
#include "ClientProcess.h"
#include "Median.h"
#include "TargetVerdict.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A program, the settings it runs with and the beginnings of the lines
// whose times are taken.
struct Subject {
    const char* program;
    std::vector<std::string> environment;
    std::vector<std::string> marks;
};

// Milliseconds from the start of the program to the first line beginning
// with each mark, in the marks' order; empty when one never came.
std::vector<double> millisToMarks(const Subject& subject) {
    const Clock::time_point start = Clock::now();
    ClientProcess process(subject.program, STARTUP_GAME_DIR, subject.environment);
    std::vector<double> millis(subject.marks.size(), -1.0);
    size_t seen = 0;
    std::string line;
    while (seen < millis.size() && process.readLine(line)) {
        for (size_t mark = 0; mark < millis.size(); ++mark) {
            if (millis[mark] >= 0 || line.rfind(subject.marks[mark], 0) != 0) continue;
            millis[mark] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ++seen;
        }
    }
    if (seen < millis.size()) millis.clear();
    return millis;
}

} // namespace

int main() {
    const std::vector<Subject> subjects = {
        {CLIENT_PROGRAM, {"ENGINE_FRAME_LIMIT=1", "ENGINE_REPORT_FIRST_FRAME=1"}, {"JS: ", "Director: first frame drawn"}},
        {MINIMAL_EMBEDDING_PROGRAM, {}, {"JS: "}},
        {MINIMAL_GL_PROGRAM, {}, {"frame drawn"}},
    };
    const int runs = benchmode::count(21, 3);
    std::vector<std::vector<double>> samples; // per run: client line, client frame, embedding, GL
    for (int run = 0; run < runs; ++run) {
        std::vector<double> sample;
        for (const Subject& subject : subjects) {
            const std::vector<double> millis = millisToMarks(subject);
            if (millis.empty()) {
                std::printf("startup: %s did not print what was awaited\n", subject.program);
                return 1;
            }
            sample.insert(sample.end(), millis.begin(), millis.end());
        }
        samples.push_back(sample);
    }
    std::vector<double> medians;
    for (size_t column = 0; column < samples.front().size(); ++column) {
        std::vector<double> values;
        for (const std::vector<double>& sample : samples) values.push_back(sample[column]);
        medians.push_back(benchstats::median(values));
    }
    const double clientLine = medians[0];
    const double clientFrame = medians[1];
    const double embedding = medians[2];
    const double gl = medians[3];
    const double target = embedding + gl + 50.0;
    std::printf("start-up, median of %d runs\n", runs);
    std::printf("  minimal embedding   %8.1f ms  (to its script line)\n", embedding);
    std::printf("  minimal GL program  %8.1f ms  (to its cleared frame)\n", gl);
    std::printf("  client first line   %8.1f ms\n", clientLine);
    std::printf("  client first frame  %8.1f ms  (target: at most %.1f ms)\n", clientFrame, target);
    TargetVerdict verdict;
    verdict.atMost(clientFrame, target);
    verdict.print();
    return 0;
}
