/*
 * Checks how the launch configuration is read from config.json: which values are taken, which fall
 * back to defaults, and how long a parsed result is kept. A table pairs file contents with the
 * expected settings and the number of lines logged; the fixture's load writes the content, drops
 * the current instance and lets getInstance parse again. The configuration and the file utilities
 * are shared by the whole process, so the fixture destroys the one and restores the search paths
 * of the other.
 */
#include "LaunchConfig.h"
#include "TempFolder.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// The initial values are the defaults the configuration must show when it reads nothing usable, so
// a table case names only what differs from them.
struct Expected {
    float width = 960, height = 640;
    std::string name = "kavrin", entry = "main.js";
    bool landscape = true, windowTop = false;
    int32_t consolePort = 6050, uploadPort = 6060, debugPort = 5086;
    std::vector<std::string> presetTitles;
};

struct Case {
    const char* label;
    std::optional<std::string> file; // no value: no config.json at all
    Expected expected;
    int logLines = 0;
};

// Lets a case state its differences inside the table: the change is applied to a fresh set of
// defaults and the result returned.
Expected with(std::function<void(Expected&)> change) {
    Expected e;
    change(e);
    return e;
}

class LaunchConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSearchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        cocos2d::FileUtils::getInstance()->setSearchPaths({folder.path()});
    }
    void TearDown() override {
        LaunchConfig::destroyInstance();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }

    // Reads the configuration afresh; returns the number of lines logged.
    int load(const std::optional<std::string>& file) {
        // Without a value nothing is written, but a config.json from an earlier load in the same
        // test is not removed either. The case without a file therefore has to stay first in the
        // table.
        if (file) folder.write("config.json", *file);
        // A lookup remembered from an earlier load must not answer for the file just written.
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
        LaunchConfig::destroyInstance();
        testing::internal::CaptureStdout();
        LaunchConfig::getInstance();
        const std::string output = testing::internal::GetCapturedStdout();
        return static_cast<int>(std::count(output.begin(), output.end(), '\n'));
    }

    TempFolder folder;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(LaunchConfigTest, ReadsValuesAndKeepsDefaultsForWhatIsMissingOrMistyped) {
    // Width and height count only as a pair: 800 alone, or "800" as a string beside 600, leaves
    // 960 by 640. A pair of 640 by 960 is turned to 960 by 640, because landscape is the default.
    // Setting isLandscape to false without a size does not turn the default size. Ports must be at
    // least 1, so 0, -1 and -7 give 6050, 5086 and 6060.
    const Case cases[] = {
        {"no file", std::nullopt, Expected{}},
        {"empty file", std::string(""), Expected{}},
        {"width and height swapped to landscape", std::string(R"({"init_cfg":{"width":640,"height":960}})"),
         with([](Expected& e) { e.width = 960; e.height = 640; })},
        {"equal sides stay", std::string(R"({"init_cfg":{"width":700,"height":700}})"),
         with([](Expected& e) { e.width = 700; e.height = 700; })},
        {"width alone changes nothing", std::string(R"({"init_cfg":{"width":800}})"), Expected{}},
        {"width as a string keeps the default", std::string(R"({"init_cfg":{"width":"800","height":600}})"),
         Expected{}},
        {"ports below 1 give defaults",
         std::string(R"({"init_cfg":{"consolePort":0,"debugPort":-1,"uploadPort":-7}})"), Expected{}},
        {"ports", std::string(R"({"init_cfg":{"consolePort":7000,"debugPort":7001,"uploadPort":7002}})"),
         with([](Expected& e) { e.consolePort = 7000; e.debugPort = 7001; e.uploadPort = 7002; })},
        {"a port as an object keeps the default", std::string(R"({"init_cfg":{"consolePort":{"x":1}}})"),
         Expected{}},
        {"flags and texts", std::string(R"({"init_cfg":{"isLandscape":false,"isWindowTop":true,"name":"Game","entry":"game.js"}})"),
         with([](Expected& e) { e.landscape = false; e.windowTop = true; e.name = "Game"; e.entry = "game.js"; })},
        {"flags and texts of another type are ignored",
         std::string(R"({"init_cfg":{"isLandscape":0,"isWindowTop":"yes","name":5,"entry":[]}})"), Expected{}},
        {"first of a repeated member counts", std::string(R"({"init_cfg":{"name":"one","name":"two"}})"),
         with([](Expected& e) { e.name = "one"; })},
        {"presets without init_cfg; an incomplete one is skipped",
         std::string(R"({"simulator_screen_size":[{"title":"a","width":1,"height":2},{"width":3,"height":4},)"
                     R"({"title":"c","width":5,"height":6}]})"),
         with([](Expected& e) { e.presetTitles = {"a", "c"}; })},
        {"init_cfg that is not an object", std::string(R"({"init_cfg":[1,2]})"), Expected{}},
        {"a root that is an array", std::string(R"([{"init_cfg":{"name":"x"}}])"), Expected{}},
        {"broken JSON logs one line", std::string(R"({"init_cfg": {)"), Expected{}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(load(c.file), c.logLines);
        // Returns the instance load has just created, so the file is not parsed a second time
        // here.
        LaunchConfig* config = LaunchConfig::getInstance();
        const Expected& e = c.expected;
        EXPECT_EQ(config->getViewSize().width, e.width);
        EXPECT_EQ(config->getViewSize().height, e.height);
        EXPECT_EQ(config->getViewName(), e.name);
        EXPECT_EQ(config->getEntry(), e.entry);
        EXPECT_EQ(config->isLandscape(), e.landscape);
        EXPECT_EQ(config->isWindowTop(), e.windowTop);
        EXPECT_EQ(config->getConsolePort(), e.consolePort);
        EXPECT_EQ(config->getUploadPort(), e.uploadPort);
        EXPECT_EQ(config->getDebugPort(), e.debugPort);
        // Stops the test on a wrong count, because the loop below indexes by the expected number
        // and too few presets would make the getter throw.
        ASSERT_EQ(config->getSimulatorScreenSizeCount(), static_cast<int32_t>(e.presetTitles.size()));
        for (size_t i = 0; i < e.presetTitles.size(); ++i) {
            EXPECT_EQ(config->getSimulatorScreenSize(static_cast<int32_t>(i)).title, e.presetTitles[i]);
        }
    }
}

TEST_F(LaunchConfigTest, PresetsKeepFileOrderAndBoundsAreChecked) {
    load(std::string(R"({"simulator_screen_size":[{"title":"wide","width":1280,"height":720}]})"));
    const ScreenSizePreset preset = LaunchConfig::getInstance()->getSimulatorScreenSize(0);
    EXPECT_EQ(preset.title, "wide");
    EXPECT_EQ(preset.width, 1280);
    EXPECT_EQ(preset.height, 720);
    // With one preset, 0 is the only valid index: 1 equals the count and already throws, and a
    // negative index throws as well.
    EXPECT_THROW(LaunchConfig::getInstance()->getSimulatorScreenSize(1), std::out_of_range);
    EXPECT_THROW(LaunchConfig::getInstance()->getSimulatorScreenSize(-1), std::out_of_range);
}

TEST_F(LaunchConfigTest, ParsesOnceUntilDestroyed) {
    load(std::string(R"({"init_cfg":{"name":"first"}})"));
    // Rewriting the file must not show while the instance lives; only destroying it makes the next
    // getInstance read "second".
    folder.write("config.json", R"({"init_cfg":{"name":"second"}})");
    EXPECT_EQ(LaunchConfig::getInstance()->getViewName(), "first");
    LaunchConfig::destroyInstance();
    EXPECT_EQ(LaunchConfig::getInstance()->getViewName(), "second");
}

} // namespace
