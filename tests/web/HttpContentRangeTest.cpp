#include "network/HttpContentRange.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::network::ContentRange;
using cocos2d::network::partialRange;
using cocos2d::network::unsatisfiedRangeLength;

namespace {

TEST(HttpContentRange, ReadsTheCompleteLengthOfAnUnsatisfiedRangeAndNothingElse) {
    // A length of 0 is a real answer and differs from -1. Two equal headers count as one, while 10
    // and 11 contradict each other and give -1.
    const struct {
        std::string block;
        long long length;
    } cases[] = {
        {"HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */3000\r\nContent-Length: 0\r\n\r\n", 3000},
        {"content-RANGE:\t BYTES */12 \r\n", 12},
        {"Content-Range: bytes */0", 0},
        {"Content-Range: bytes */10\nContent-Range: bytes */10\n", 10},
        {"Content-Range: bytes */9223372036854775807\r\n", 9223372036854775807LL},
        {"HTTP/1.1 416 X\r\nContent-Length: 0\r\n\r\n", -1},
        {"Content-Range: bytes 0-9/10\r\n", -1},
        {"Content-Range: bytes */10\nContent-Range: bytes */11\n", -1},
        {"Content-Range: bytes */9223372036854775808\r\n", -1},
        {"Content-Range: bytes */\r\n", -1},
        {"Content-Range: bytes */-5\r\n", -1},
        {"Content-Range: bytes */1 0\r\n", -1},
        {"Content-Range: items */10\r\n", -1},
        {"X-Content-Range: bytes */10\r\n", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unsatisfiedRangeLength(c.block.data(), c.block.size()), c.length) << c.block;
    }
}

TEST(HttpContentRange, ReadsThePartOfAPartialAnswerAndNothingElse) {
    // The last position is inclusive: 0-9/10 is a whole body of ten bytes, so 0-10/10 reaches past
    // the end and is refused. An unknown complete length, written as *, gives -1 there while first
    // and last stay valid. Repeated headers must agree in all three values.
    const struct {
        std::string block;
        long long first, last, complete;
    } cases[] = {
        {"HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 32768-65535/65536\r\n\r\n", 32768, 65535, 65536},
        {"content-range:  BYTES 0-65535/65536 \r\n", 0, 65535, 65536},
        {"Content-Range: bytes 5-9/*\r\n", 5, 9, -1},
        {"Content-Range: bytes 4-4/5\nContent-Range: bytes 4-4/5\n", 4, 4, 5},
        {"HTTP/1.1 206 X\r\nContent-Length: 5\r\n\r\n", -1, -1, -1},
        {"Content-Range: bytes */10\r\n", -1, -1, -1},
        {"Content-Range: bytes 9-5/10\r\n", -1, -1, -1},
        {"Content-Range: bytes 0-10/10\r\n", -1, -1, -1},
        {"Content-Range: bytes 0-9/10\nContent-Range: bytes 1-9/10\n", -1, -1, -1},
        {"Content-Range: bytes 0-9/10\nContent-Range: bytes 0-8/10\n", -1, -1, -1},
        {"Content-Range: bytes 0-9/10\nContent-Range: bytes 0-9/*\n", -1, -1, -1},
        {"Content-Range: bytes -1-9/10\r\n", -1, -1, -1},
        {"Content-Range: bytes 0-9/10x\r\n", -1, -1, -1},
        {"Content-Range: bytes 0-9\r\n", -1, -1, -1},
        {"Content-Range: bytes 9223372036854775808-9223372036854775809/*\r\n", -1, -1, -1},
        {"Content-Range: items 0-9/10\r\n", -1, -1, -1},
    };
    for (const auto& c : cases) {
        const ContentRange part = partialRange(c.block.data(), c.block.size());
        EXPECT_EQ(part.first, c.first) << c.block;
        // A negative first alone marks a refusal, so the other two fields are not compared for
        // such a case.
        if (c.first < 0) continue;
        EXPECT_EQ(part.last, c.last) << c.block;
        EXPECT_EQ(part.complete, c.complete) << c.block;
    }
}

} // namespace
