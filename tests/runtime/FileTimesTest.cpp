// The file-info document: member order, its file and what a damaged file leaves.
#include "FileTimes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using runtime::FileTimes;

// Recording "a" again removes it from a, b, c, so c takes its place, and appends it: c, b, a.
// Forgetting c then moves the last member, a, to the front: a, b. The largest 64-bit time keeps
// its digits because times are stored as strings.
TEST(FileTimes, RemovalMovesTheLastMemberIntoTheGap) {
    FileTimes times;
    times.record("a", 1);
    times.record("b", 2);
    times.record("c", 3);
    times.record("a", 4);
    EXPECT_EQ(times.text(), R"({"c":"3","b":"2","a":"4"})");
    times.forget("c");
    EXPECT_EQ(times.text(), R"({"a":"4","b":"2"})");
    times.forget("missing");
    EXPECT_EQ(times.text(), R"({"a":"4","b":"2"})");
    times.record("big", 18446744073709551615u);
    EXPECT_EQ(times.text(), R"({"a":"4","b":"2","big":"18446744073709551615"})");
}

TEST(FileTimes, SavedTimesLoadAgain) {
    TempFolder folder;
    FileTimes times;
    times.record("x/y.js", 5);
    ASSERT_TRUE(times.save(folder.pathOf("times.json")));
    FileTimes loaded;
    loaded.load(folder.pathOf("times.json"));
    EXPECT_EQ(loaded.text(), R"({"x/y.js":"5"})");
    rapidjson::Document reply;
    // The copy is made with the reply's allocator, so it can become part of that document.
    rapidjson::Value copy = loaded.copy(reply.GetAllocator());
    ASSERT_TRUE(copy.IsObject());
    EXPECT_STREQ(copy["x/y.js"].GetString(), "5");
}

TEST(FileTimes, ADamagedFileLeavesOnlyTimes) {
    TempFolder folder;
    // 100,000 arrays inside each other would exhaust the stack of a parser that recurses once per
    // level.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* name;
        std::string content;
        const char* loaded;
    } cases[] = {
        {"an array", "[1, 2]", "{}"},
        {"no JSON", "{\"a\":", "{}"},
        {"missing", "", "{}"},
        {"members that are no times", R"({"a":"1","b":2,"c":{"d":"e"},"f":"3"})", R"({"a":"1","f":"3"})"},
        {"deep nesting", "{\"a\":" + deep + "}", "{}"},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        // Empty content stands for a missing file: nothing is written, and load gets a name that
        // does not exist.
        if (!file.content.empty()) folder.write("times.json", file.content);
        FileTimes times;
        // Must be gone after every load, also a failed one: loading replaces the times and does
        // not add to them.
        times.record("stale", 1);
        times.load(file.content.empty() ? folder.pathOf("none.json") : folder.pathOf("times.json"));
        EXPECT_EQ(times.text(), file.loaded);
    }
}

} // namespace
