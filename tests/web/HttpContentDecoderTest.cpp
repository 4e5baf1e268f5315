/*
 * Checks that compressed bodies come back as plain text whatever the size of the pieces they
 * arrive in, and that finished, cut and corrupt streams are told apart. One helper makes the input
 * in memory with zlib; another feeds it to a fresh decoder and records what the sink receives. The
 * bomb test calls the decoder directly, as it needs a sink that refuses.
 */
#include "network/HttpContentDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>

using cocos2d::network::HttpContentDecoder;

namespace {

// `plain` compressed with zlib's window bits: 15 a zlib stream, -15 a bare
// deflate stream, 31 gzip.
std::string compressed(const std::string& plain, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most the output can take, so the single deflate call with Z_FINISH
    // has room to end the stream; total_out then cuts the string to what was written.
    std::string out(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct Decoded {
    // Starts as true so that an empty body, for which the feeding loop never calls the decoder,
    // still counts as accepted.
    bool accepted = true;
    bool complete = false;
    bool corrupt = false;
    std::string body;
    size_t largestPiece = 0;
};

// Feeds the body in pieces of `step` bytes.
Decoded decode(const std::string& coding, const std::string& body, size_t step) {
    HttpContentDecoder decoder(coding);
    Decoded result;
    const auto sink = [&result](const char* data, size_t size) {
        result.body.append(data, size);
        result.largestPiece = std::max(result.largestPiece, size);
        return true;
    };
    for (size_t at = 0; at < body.size() && result.accepted; at += step) {
        result.accepted = decoder.decode(body.data() + at, std::min(step, body.size() - at), sink);
    }
    result.complete = decoder.complete();
    result.corrupt = decoder.corrupt();
    return result;
}

} // namespace

TEST(HttpContentDecoder, DecodesWholeStreamsInAnyPiecesAndTellsCutOnes) {
    const std::string plain = "The quick brown fox jumps over the lazy dog. " + std::string(3000, 'z');
    const std::string gzip = compressed(plain, 31);
    const std::string zlib = compressed(plain, 15);
    // A gzip trailer is 8 bytes and a zlib check 4. Cutting off just these leaves the compressed
    // text whole, yet the stream must not count as complete.
    const struct {
        const char* label;
        const char* coding;
        std::string body;
        size_t step;
        bool accepted;
        bool complete;
        std::string decoded;
    } cases[] = {
        {"gzip at once", "gzip", gzip, gzip.size(), true, true, plain},
        {"gzip byte by byte", " x-GZIP ", gzip, 1, true, true, plain},
        {"zlib byte by byte", "deflate", zlib, 1, true, true, plain},
        {"bare deflate byte by byte", "Deflate", compressed(plain, -15), 1, true, true, plain},
        {"gzip then other bytes", "gzip", gzip + "trailing", 7, true, true, plain},
        {"gzip without its trailer", "gzip", gzip.substr(0, gzip.size() - 8), 100, true, false, plain},
        {"zlib without its check", "deflate", zlib.substr(0, zlib.size() - 4), 100, true, false, plain},
        {"one byte of deflate", "deflate", zlib.substr(0, 1), 1, true, false, ""},
        {"nothing", "gzip", "", 1, true, true, ""},
        {"identity", "identity", "as is", 2, true, true, "as is"},
        {"no encoding", "", "as is", 5, true, true, "as is"},
    };
    for (const auto& c : cases) {
        const Decoded result = decode(c.coding, c.body, c.step);
        EXPECT_EQ(result.accepted, c.accepted) << c.label;
        EXPECT_EQ(result.complete, c.complete) << c.label;
        if (c.complete) {
            EXPECT_EQ(result.body, c.decoded) << c.label;
        } else {
            // A cut stream may yield less than the whole text, so what came out need only be a
            // prefix of it.
            EXPECT_EQ(c.decoded.rfind(result.body, 0), 0u) << c.label;
        }
    }
}

TEST(HttpContentDecoder, RefusesCorruptDataAndEncodingsItDoesNotKnow) {
    // Ten bytes of valid gzip header, with the length given because the literal holds zero bytes.
    // The 'g' after it is 0x67, whose low three bits 111 announce a final block of the reserved
    // type 3, which inflate rejects.
    const Decoded corrupt = decode("gzip", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + "garbage!", 64);
    EXPECT_FALSE(corrupt.accepted);
    EXPECT_TRUE(corrupt.corrupt);
    for (const char* coding : {"br", "zstd", "gzip, deflate", "compress"}) {
        EXPECT_FALSE(HttpContentDecoder(coding).supported()) << coding;
        EXPECT_FALSE(decode(coding, "abc", 3).accepted) << coding;
    }
}

TEST(HttpContentDecoder, HandsABombOverInBoundedPiecesUntilTheSinkRefuses) {
    const std::string bomb = compressed(std::string(8 << 20, '\0'), 31);
    HttpContentDecoder decoder("gzip");
    size_t taken = 0;
    size_t largest = 0;
    const bool accepted = decoder.decode(bomb.data(), bomb.size(), [&](const char*, size_t size) {
        largest = std::max(largest, size);
        taken += size;
        // Refuses once 1 MiB is taken. With pieces of at most 65536 bytes the total ends at
        // 1048575 + 65536 = 1114111 at most, well under the 2 MiB checked below.
        return taken < (1 << 20);
    });
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(decoder.corrupt());
    EXPECT_LE(largest, size_t(64 * 1024));
    EXPECT_LT(taken, size_t(2 << 20));
}
