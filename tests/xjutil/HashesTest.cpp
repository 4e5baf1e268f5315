/*
 * Holds MD5 and the two FastHash functions to published values. The one-shot Md5Digest::hexOf is
 * pinned first by the RFC messages and then serves as the reference for an object fed through
 * update, closed by finalize and read by hexDigest. For FastHash a helper condenses 256 keyed
 * hashes into one number, so a mismatch tells that the function differs but not for which key
 * length.
 */
#include "FastHash.h"
#include "base/Md5Digest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The test suite of RFC 1321, appendix A.5.
TEST(Md5Digest, MatchesTheRfc1321TestSuite) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : suite) EXPECT_EQ(Md5Digest::hexOf(message), digest) << message;
}

// Pieces that straddle the 64-byte blocks and the padding boundary at 56
// bytes give the digest of the whole message.
TEST(Md5Digest, PiecesGiveTheDigestOfTheWholeMessage) {
    // Padding adds at least nine bytes, a marker and the eight-byte length: 55 + 9 fills one block
    // exactly, while 56 spills into a second. 119 and 120 are the same pair one block later.
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 200u}) {
        std::string message;
        for (size_t i = 0; i < length; ++i) message += static_cast<char>('a' + i % 26);
        Md5Digest pieces;
        // Since 7 does not divide 64, the piece starting at 63 crosses a block's end; substr cuts
        // the last piece short.
        for (size_t start = 0; start < length; start += 7) pieces.update(message.substr(start, 7));
        pieces.finalize();
        EXPECT_EQ(pieces.hexDigest(), Md5Digest::hexOf(message)) << length;
    }
}

TEST(Md5Digest, ReadsEmptyBeforeFinalizeAndFinalizesOnce) {
    Md5Digest digest;
    digest.update(std::string("abc"));
    EXPECT_EQ(digest.hexDigest(), "");
    digest.finalize();
    digest.finalize();
    // Input after finalize must leave the digest of "abc" as it was.
    digest.update(std::string("more"));
    EXPECT_EQ(digest.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
}

// SMHasher's verification value: hash the keys {}, {0}, {0, 1}, ... {0..254}
// with the seeds 256 - length, then hash the concatenated hashes with seed 0;
// the first four bytes (little-endian) of that hash are the published value.
template <class Hash>
uint32_t smhasherVerification(int hashBytes, Hash hash) {
    std::vector<uint8_t> key(256), hashes(256 * hashBytes), final(hashBytes);
    for (int i = 0; i < 256; ++i) {
        key[i] = static_cast<uint8_t>(i);
        // The length is i, so the byte just stored at key[i] first counts in the next round.
        hash(key.data(), i, 256 - i, &hashes[i * hashBytes]);
    }
    hash(hashes.data(), hashes.size(), 0, final.data());
    // The cast keeps a last byte of 0x80 or more from overflowing int when shifted by 24.
    return final[0] | final[1] << 8 | final[2] << 16 | static_cast<uint32_t>(final[3]) << 24;
}

template <class Word>
void storeLittleEndian(Word word, uint8_t* out) {
    // Shifting gives the same bytes on any host: 0xA16231A7 is stored as A7 31 62 A1.
    for (size_t i = 0; i < sizeof(Word); ++i) out[i] = static_cast<uint8_t>(word >> (8 * i));
}

TEST(FastHash, MatchesTheSmhasherVerificationValues) {
    EXPECT_EQ(smhasherVerification(8,
                                   [](const uint8_t* data, size_t length, uint32_t seed, uint8_t* out) {
                                       storeLittleEndian(fasthash::fasthash64(data, length, seed), out);
                                   }),
              0xA16231A7u);
    EXPECT_EQ(smhasherVerification(4,
                                   [](const uint8_t* data, size_t length, uint32_t seed, uint8_t* out) {
                                       storeLittleEndian(fasthash::fasthash32(data, length, seed), out);
                                   }),
              0xE9481AFCu);
}

} // namespace
