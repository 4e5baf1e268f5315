#include "app/FrameTimeReport.h"
#include "base/LongestSpan.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using cocos2d::FrameTimeReport;

namespace {

FrameTimeReport reportWithSetting(const char* value) {
    setenv("ENGINE_REPORT_FRAMES", value, 1);
    FrameTimeReport report;
    unsetenv("ENGINE_REPORT_FRAMES");
    return report;
}

// The lines printed over `frames` frames, the one counted as `busyFrame`
// keeping the thread busy for `busyMs` of its processor time.
std::vector<std::string> linesOver(FrameTimeReport& report, long frames, long busyFrame, double busyMs) {
    testing::internal::CaptureStdout();
    for (long frame = 1; frame <= frames; ++frame) {
        report.beginFrame();
        if (frame == busyFrame) {
            const double start = cocos2d::threadCpuMilliseconds();
            while (cocos2d::threadCpuMilliseconds() - start < busyMs) {
            }
        }
        report.endFrame(frame);
    }
    std::istringstream printed(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    return lines;
}

TEST(FrameTimeReport, EveryNFramesALineGivesTheLongestOfThoseFrames) {
    FrameTimeReport report = reportWithSetting("3");
    const std::vector<std::string> lines = linesOver(report, 7, 5, 20.0);
    ASSERT_EQ(lines.size(), 2u);
    long frames[2] = {};
    double wallMs[2] = {};
    double cpuMs[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "Frames: %ld, longest of the last 3: %lf ms, %lf ms of the main thread",
                              &frames[i], &wallMs[i], &cpuMs[i]),
                  3)
            << lines[i];
    }
    EXPECT_EQ(frames[0], 3);
    EXPECT_EQ(frames[1], 6);
    EXPECT_LT(cpuMs[0], 20.0) << "the busy frame is not among the first three";
    EXPECT_GE(cpuMs[1], 20.0);
    // The busy frame shows on the wall clock too (the two clocks are kept
    // apart, so a loaded machine may read a little more processor time).
    EXPECT_GE(wallMs[1], 19.0);
}

TEST(FrameTimeReport, NothingIsPrintedWithoutAValidSetting) {
    for (const char* value : {"", "0", "-5", "2x"}) {
        FrameTimeReport report = reportWithSetting(value);
        EXPECT_FALSE(report.enabled()) << value;
        EXPECT_TRUE(linesOver(report, 4, 0, 0).empty()) << value;
    }
}

} // namespace
