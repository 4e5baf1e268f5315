#include "TempFolder.h"
#include "app/UrlOpener.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr char url[] = "https://example.test/page";

// Puts a stand-in for the desktop's opener first on PATH while it lives: a
// shell script named xdg-open, or, without a script, a PATH that reaches no
// opener at all.
class StandInOpener {
public:
    explicit StandInOpener(const std::string& script) : oldPath_(std::getenv("PATH")) {
        std::string path = folder_.path();
        if (!script.empty()) {
            chmod(folder_.write("xdg-open", "#!/bin/sh\n" + script).c_str(), 0755);
            path += ":" + oldPath_;
        }
        setenv("PATH", path.c_str(), 1);
    }
    ~StandInOpener() { setenv("PATH", oldPath_.c_str(), 1); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    std::string pathOf(const std::string& name) const { return folder_.pathOf(name); }

private:
    TempFolder folder_;
    std::string oldPath_;
};

// What a process is: 'R', 'S' and the like while it runs, 'Z' once it
// ended and waits to be reaped, 0 once it is gone.
char processState(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() ? line[nameEnd + 2] : 0;
}

// Waits (60 s at most) for the condition.
template <typename Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string firstLineOf(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// An opener that ends while the call waits answers as it ends: started,
// failed, killed, or missing altogether. The wait is stretched here so that
// a loaded machine's slow start of a shell cannot turn an ended opener into
// a running one.
TEST(UrlOpener, AnOpenerThatEndsAtOnceGivesItsAnswer) {
    const struct {
        const char* script;
        bool answer;
    } cases[] = {
        {"exit 0\n", true},
        {"exit 4\n", false},
        {"kill -KILL $$\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        StandInOpener opener(c.script);
        EXPECT_EQ(cocos2d::openUrlWithSystemHandler(url, std::chrono::seconds(30)), c.answer) << c.script;
    }
}

// An opener that stays (a browser run in the foreground, here until the
// test lets it go) counts as started: the call returns while it runs, and
// once it ends it is reaped, leaving no zombie behind.
TEST(UrlOpener, AnOpenerThatStaysIsStartedAndReapedOnceItEnds) {
    TempFolder marks;
    const std::string pidFile = marks.pathOf("pid");
    const std::string release = marks.pathOf("release");
    // It ends on its own after 30 s, so that a call that waits for it ends.
    StandInOpener opener("echo $$ > " + pidFile + ".part && mv " + pidFile + ".part " + pidFile +
                         "\ni=0\nwhile [ ! -e " + release + " ] && [ $i -lt 1500 ]; do sleep 0.02; i=$((i+1)); done\n");
    EXPECT_TRUE(cocos2d::openUrlWithSystemHandler(url));
    ASSERT_TRUE(eventually([&] { return !firstLineOf(pidFile).empty(); }));
    const std::string pid = firstLineOf(pidFile);
    const char state = processState(pid);
    EXPECT_TRUE(state != 0 && state != 'Z') << "the opener ended before the call returned: " << state;
    marks.write("release", "");
    EXPECT_TRUE(eventually([&] { return processState(pid) == 0; })) << "left as " << processState(pid);
}

} // namespace
