/*
 * Checks which adapter's MAC address is chosen, how an address is written as text, and that the
 * current user has a name. The choice and the format run on fixed inputs; the machine's own values
 * vary, so only their form is checked.
 */
#include "MacAddress.h"
#include "UserName.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using platform::AdapterAddress;
using Bytes = std::vector<uint8_t>;

TEST(MacAddress, TakesTheLowestIndexedRealAdapter) {
    const Bytes loop = {0, 0, 0, 0, 0, 0};
    const Bytes wired = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    const Bytes wireless = {0xF0, 0x0D, 0, 0, 0, 1};
    // Entries flagged true or with an all-zero address are passed over. Of the rest, index 2 beats
    // index 3 whatever the list order; with none left the result is empty.
    const struct {
        std::vector<AdapterAddress> adapters;
        Bytes chosen;
    } cases[] = {
        {{{1, true, {1, 2, 3, 4, 5, 6}}, {3, false, wireless}, {2, false, wired}}, wired},
        {{{2, false, loop}, {5, false, wireless}}, wireless},
        {{{1, true, {1, 2, 3, 4, 5, 6}}, {2, false, loop}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::chooseMacAddress(c.adapters), c.chosen);
}

TEST(MacAddress, WritesUpperCaseHexPairsJoinedByHyphens) {
    EXPECT_EQ(platform::formatMacAddress({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xfe}), "00-1A-2B-3C-4D-FE");
    EXPECT_EQ(platform::formatMacAddress({}), "");
    const std::string machine = platform::machineMacAddressText();
    EXPECT_TRUE(machine.empty() || std::regex_match(machine, std::regex("([0-9A-F]{2}-)+[0-9A-F]{2}"))) << machine;
}

TEST(UserName, ComesFromThePasswordDatabase) { EXPECT_FALSE(platform::currentUserName().empty()); }

} // namespace
