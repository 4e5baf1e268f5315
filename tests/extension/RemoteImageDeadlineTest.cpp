// The deadline that LOAD_REMOTE_IMG_DEADLINE gives jsb.loadRemoteImg.
#include "extension/RemoteImageLoader.h"

#include <gtest/gtest.h>

namespace {

TEST(RemoteImageDeadline, SecondsRoundUpToWholeMillisecondsAndOthersAreIgnoredWithALogLine) {
    // An unset (null) setting gives 60000 ms silently, while an empty one is logged. Fractions
    // round up: "0.0001" is a tenth of a millisecond and gives 1, "1.0005" gives 1001. A valid
    // "600" is cut to 60000 without a log line.
    const struct {
        const char* setting;
        long long milliseconds;
        bool logged;
    } cases[] = {
        {nullptr, 60000, false}, {"2", 2000, false},  {"0.0001", 1, false}, {"1.0005", 1001, false},
        {"60", 60000, false},    {"600", 60000, false}, {"0", 60000, true},  {"-3", 60000, true},
        {"abc", 60000, true},    {"2s", 60000, true},  {"", 60000, true},    {"nan", 60000, true},
    };
    for (const auto& c : cases) {
        // A std::string must not be built from a null pointer, so the unset row needs a label.
        const std::string label = c.setting ? c.setting : "unset";
        testing::internal::CaptureStdout();
        const std::chrono::milliseconds deadline = remoteImageDeadlineFrom(c.setting);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(deadline.count(), c.milliseconds) << label;
        const std::string logLine =
            c.logged ? "LOAD_REMOTE_IMG_DEADLINE=\"" + label + "\" is not a positive number of seconds: ignored\n" : "";
        EXPECT_EQ(printed, logLine) << label;
    }
}

} // namespace
