/*
 * Checks two ways to inflate untrusted data: boundedInflate, which returns a vector held to a
 * limit, and inflateExactly, which fills a buffer of the caller's and can report why it failed.
 * The tests compress their own input with zlib, unpack it and compare, then pass in streams that
 * are cut, of the wrong length or not compressed at all.
 */
#include "base/BoundedInflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace {

// Compresses with zlib's own header, or gzip's when asked.
std::vector<std::uint8_t> deflateBytes(const std::vector<std::uint8_t>& input, bool gzip) {
    z_stream stream{};
    // 15 asks for the full 32 KB window with a zlib header; adding 16 makes the header gzip's.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // The bound makes room for the whole result, so a single deflate call with Z_FINISH can
    // complete the stream. The buffer is then cut to the bytes written.
    std::vector<std::uint8_t> out(deflateBound(&stream, input.size()) + 32);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// i * 7 alone would repeat every 256 bytes; i / 300 shifts the values by one every 300 bytes, so
// data copied to the wrong place is likely to show. Byte 299 is 2093 mod 256 = 45 and byte 300 is
// 2101 mod 256 = 53.
std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 300);
    }
    return bytes;
}

TEST(BoundedInflate, ReadsZlibAndGzip) {
    const auto original = pattern(200000);
    for (bool gzip : {false, true}) {
        const auto packed = deflateBytes(original, gzip);
        const auto out = cocos2d::boundedInflate(packed.data(), packed.size(), {original.size(), true});
        ASSERT_TRUE(out.has_value()) << gzip;
        EXPECT_EQ(*out, original);
    }
}

TEST(BoundedInflate, RefusesBombsTruncationAndWrongLengths) {
    // 50 MB of zeros pack into roughly 50 KB, so the size of the input gives no hint of the
    // output; the 1 MB limit has to stop it.
    const std::vector<std::uint8_t> zeros(50 * 1024 * 1024, 0);
    const auto bomb = deflateBytes(zeros, false);
    EXPECT_FALSE(cocos2d::boundedInflate(bomb.data(), bomb.size(), {1024 * 1024, false}).has_value());

    const auto original = pattern(5000);
    const auto packed = deflateBytes(original, false);
    // The limit fits the full output, so it is the missing half of the stream that is refused.
    EXPECT_FALSE(cocos2d::boundedInflate(packed.data(), packed.size() / 2, {5000, false}).has_value());
    // With true the output must have exactly the given length, so 5000 bytes fail against 5001;
    // with false the number is just an upper limit and the same data passes.
    EXPECT_FALSE(cocos2d::boundedInflate(packed.data(), packed.size(), {5001, true}).has_value());
    EXPECT_TRUE(cocos2d::boundedInflate(packed.data(), packed.size(), {5001, false}).has_value());

    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(cocos2d::boundedInflate(garbage.data(), garbage.size(), {100, false}).has_value());
    EXPECT_FALSE(cocos2d::boundedInflate(nullptr, 0, {100, false}).has_value());
}

TEST(InflateExactly, FillsTheBufferGivenAndNothingPastIt) {
    const auto original = pattern(200000);
    for (bool gzip : {false, true}) {
        const auto packed = deflateBytes(original, gzip);
        // One byte more than the call is told about: it must still hold 0xAB afterwards, or the
        // call wrote past the end.
        std::vector<std::uint8_t> out(original.size() + 1, 0xAB);
        ASSERT_TRUE(cocos2d::inflateExactly(packed.data(), packed.size(), out.data(), original.size())) << gzip;
        EXPECT_TRUE(std::equal(original.begin(), original.end(), out.begin()));
        EXPECT_EQ(out.back(), 0xAB);
    }
}

TEST(InflateExactly, RefusesStreamsOfAnotherLengthAndBrokenOnes) {
    using cocos2d::InflateFailure;
    const auto original = pattern(5000);
    const auto packed = deflateBytes(original, false);
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* what;
        const std::vector<std::uint8_t>& data;
        // length is how many bytes of data are passed in, size how large the output buffer is. A
        // stream cut short counts as Corrupt, while TooShort means a complete stream that leaves
        // the buffer partly empty.
        std::size_t length;
        std::size_t size;
        InflateFailure why;
    };
    const Case cases[] = {
        {"longer than the buffer", packed, packed.size(), 4999, InflateFailure::TooLong},
        {"shorter than the buffer", packed, packed.size(), 5001, InflateFailure::TooShort},
        {"truncated", packed, packed.size() / 2, 5000, InflateFailure::Corrupt},
        {"not deflated", garbage, garbage.size(), 100, InflateFailure::Corrupt},
        {"empty", garbage, 0, 100, InflateFailure::Corrupt},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out(c.size);
        // Set anew for each row, so no reason carries over; the TooLong and TooShort rows pass
        // only if the call writes its own.
        InflateFailure why = InflateFailure::Corrupt;
        EXPECT_FALSE(cocos2d::inflateExactly(c.data.data(), c.length, out.data(), c.size, &why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
}

} // namespace
