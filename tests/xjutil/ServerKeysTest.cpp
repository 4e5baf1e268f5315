#include "FastHash.h"
#include "ServerKeys.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using serverkeys::KeyKind;

TEST(ServerKeys, DevelopmentValuesHaveTheFormsTheServersUse) {
    const serverkeys::Settings settings = serverkeys::settingsFrom(nullptr, "", nullptr);
    EXPECT_TRUE(std::regex_match(settings.dispatchKey, std::regex("[A-Za-z0-9]{34}")));
    EXPECT_TRUE(std::regex_match(settings.loginKey, std::regex("[0-9A-F]{32}")));
    EXPECT_EQ(settings.rejectedSetting, nullptr);
}

TEST(ServerKeys, SettingsReplaceTheDevelopmentValues) {
    const serverkeys::Settings settings = serverkeys::settingsFrom("dispatch", "login", "0x10");
    EXPECT_EQ(settings.dispatchKey, "dispatch");
    EXPECT_EQ(settings.loginKey, "login");
    EXPECT_EQ(settings.seed, 16u);
    EXPECT_EQ(serverkeys::settingsFrom(nullptr, nullptr, "18446744073709551615").seed, UINT64_MAX);
}

// A seed that is no unsigned 64-bit number is named, and the development
// seed stands, so a typo never passes for a working setting.
TEST(ServerKeys, UnusableSeedIsNamedAndReplaced) {
    const uint64_t development = serverkeys::settingsFrom(nullptr, nullptr, nullptr).seed;
    for (const char* seed : {"-1", " 7", "12abc", "18446744073709551616", "seed"}) {
        const serverkeys::Settings settings = serverkeys::settingsFrom(nullptr, nullptr, seed);
        EXPECT_STREQ(settings.rejectedSetting, serverkeys::seedSetting) << seed;
        EXPECT_EQ(settings.seed, development) << seed;
    }
}

// The key is the decimal fasthash64, under the seed, of the first text, the
// key string and the second text.
TEST(ServerKeys, KeyHashesBothTextsAroundTheKeyString) {
    const serverkeys::Settings settings = serverkeys::settingsFrom("DK", "LK", "99");
    const std::string dispatchText = "1.5DK7";
    EXPECT_EQ(serverkeys::deriveKey(settings, KeyKind::Dispatch, "1.5", "7"),
              std::to_string(fasthash::fasthash64(dispatchText.data(), dispatchText.size(), 99)));
    EXPECT_EQ(serverkeys::deriveKey(settings, KeyKind::Login, "", ""),
              std::to_string(fasthash::fasthash64("LK", 2, 99)));
}

} // namespace
