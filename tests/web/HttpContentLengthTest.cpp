/*
 * Checks how a body length is read from header lines handed over one at a time. Each case gives
 * its lines to a fresh object, then compares the length and the malformed flag, where -1 without
 * the flag means that no such header was seen.
 */
#include "network/HttpContentLength.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::network::HttpContentLength;

namespace {

TEST(HttpContentLength, ReadsDigitsThatFitAndRefusesAnythingElse) {
    // The limit is the largest long long, 9223372036854775807; one more is malformed.
    // 18446744073709551616 is 2^64, which would wrap to 0 in unchecked 64-bit arithmetic. Repeated
    // values pass only when they agree: "10, 10" gives 10, "10, 11" is malformed.
    const struct {
        std::vector<const char*> lines;
        long long length;
        bool malformed;
    } cases[] = {
        {{"HTTP/1.1 200 OK\r\n", "X-Other: 5\r\n", "\r\n"}, -1, false},
        {{"Content-Length: 10\r\n"}, 10, false},
        {{"content-LENGTH:0"}, 0, false},
        {{"Content-Length: \t0010 \r\n"}, 10, false},
        {{"Content-Length: 10, 10\r\n", "Content-Length: 10\r\n"}, 10, false},
        {{"Content-Length: 9223372036854775807\r\n"}, 9223372036854775807LL, false},
        {{"Content-Length: 9223372036854775808\r\n"}, -1, true},
        {{"Content-Length: 18446744073709551616\r\n"}, -1, true},
        {{"Content-Length: 100000000000000000000000\r\n"}, -1, true},
        {{"Content-Length: 1e23\r\n"}, -1, true},
        {{"Content-Length: -1\r\n"}, -1, true},
        {{"Content-Length: +1\r\n"}, -1, true},
        {{"Content-Length:\r\n"}, -1, true},
        {{"Content-Length: 10,\r\n"}, -1, true},
        {{"Content-Length: 10, 11\r\n"}, -1, true},
        {{"Content-Length: 10\r\n", "Content-Length: 11\r\n"}, -1, true},
        {{"Content-Lengths: 10\r\n", "X-Content-Length: 11\r\n"}, -1, false},
    };
    for (const auto& c : cases) {
        HttpContentLength length;
        std::string label;
        for (const char* line : c.lines) {
            length.takeHeaderLine(line);
            label += line;
        }
        EXPECT_EQ(length.length(), c.length) << label;
        EXPECT_EQ(length.malformed(), c.malformed) << label;
        // Clearing must also wipe the malformed flag, so that one bad answer does not spoil the
        // next.
        length.clear();
        EXPECT_EQ(length.length(), -1) << label;
        EXPECT_FALSE(length.malformed()) << label;
    }
}

} // namespace
