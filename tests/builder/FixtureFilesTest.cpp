// The copies of the fixtures that the script test, the soak benchmark and
// the fuzz corpus hold are the test writer's files.
#include "CCBFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CCBFixtureFiles, TheCheckedInCopiesMatchTheWriter) {
    for (const CCBFixtureFile& file : ccbFixtureFiles()) {
        for (const std::string folder : {CCB_TEST_GAME, CCB_FUZZ_CORPUS}) {
            EXPECT_EQ(fileBytes(folder + "/" + file.name), file.bytes)
                << folder << "/" << file.name << ": run ccb_write_fixtures FOLDER";
        }
    }
    EXPECT_EQ(fileBytes(CCB_SOAK_GAME "/animated.ccbi"), animatedFixture());
}

} // namespace
