// The two messages of the upload protocol in the protocol-buffer encoding.
#include "Protos.pb.h"
#include "UploadFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes each byte as two uppercase digits with single spaces between, so 0x0A becomes "0A". The
// loop variable is unsigned because a signed byte such as 0xFB would shift to a negative index
// into the digits.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

runtime::FileSendComplete completion(const std::string& path, runtime::Outcome outcome, int32_t code) {
    runtime::FileSendComplete reply;
    reply.set_path(path);
    reply.set_outcome(outcome);
    reply.set_error_code(code);
    return reply;
}

TEST(UploadMessages, ASuccessEncodesToSevenBytes) {
    // 0A 01 61 is field 1 with one byte of text, 10 00 is field 2 and 18 00 is field 3. The two
    // zeros are still written because the fields were set explicitly.
    EXPECT_EQ(hex(completion("a", runtime::OUTCOME_OK, 0).SerializeAsString()), "0A 01 61 10 00 18 00");
    EXPECT_EQ(runtime::FileSendComplete().GetTypeName(), "runtime.FileSendComplete");
    EXPECT_EQ(runtime::FileSendProtos().GetTypeName(), "runtime.FileSendProtos");
}

TEST(UploadMessages, ANegativeZlibCodeTakesTenBytes) {
    // A negative int32 is sign-extended to 64 bits before it is split into groups of seven. The
    // low group of -5 is 7B, sent as FB with the continuation bit, then come eight FF, and the
    // final 01 holds bit 63.
    EXPECT_EQ(hex(completion("a", runtime::OUTCOME_INFLATE_FAILED, -5).SerializeAsString()),
              "0A 01 61 10 02 18 FB FF FF FF FF FF FF FF FF 01");
}

TEST(UploadMessages, AReplyFrameCarriesProtocolTwoAndTheMessageLength) {
    const std::string frame = runtime::encodeReplyFrame(completion("a", runtime::OUTCOME_OK, 0));
    EXPECT_EQ(frame.substr(0, 12), "RuntimeSend:");
    // After the 12-character marker come two little-endian 16-bit numbers, 2 and 7, and then the
    // seven message bytes.
    EXPECT_EQ(hex(frame.substr(12)), "02 00 07 00 0A 01 61 10 00 18 00");
    // A path that cannot fit the 16-bit length gives no frame.
    EXPECT_TRUE(runtime::encodeReplyFrame(completion(std::string(70000, 'x'), runtime::OUTCOME_OK, 0)).empty());
}

TEST(UploadMessages, AHeaderWithoutPathKeepsTheOtherFields) {
    runtime::FileSendProtos full;
    full.set_path("a/b.js");
    full.set_part_index(2);
    full.set_part_count(3);
    full.set_body_size(10);
    full.set_compression(runtime::COMPRESSION_ZLIB);
    // Sixteen bytes: 8 for the path and 2 for each of the four small numbers. The cut below keeps
    // 7 of them, which are three whole fields and the lone tag of the compression.
    std::string bytes = full.SerializeAsString();
    // Without its path (the first field, 2 + 6 bytes) and cut short inside
    // the compression field.
    bytes = bytes.substr(8, bytes.size() - 9);
    runtime::FileSendProtos header;
    // Parsing fails at the cut, yet the fields read before it stay in the message.
    EXPECT_FALSE(header.ParsePartialFromString(bytes));
    EXPECT_FALSE(header.has_path());
    EXPECT_EQ(header.part_index(), 2);
    EXPECT_EQ(header.part_count(), 3);
    EXPECT_EQ(header.body_size(), 10u);
    EXPECT_FALSE(header.IsInitialized());
}

// The byte string is given its length of 13 because the body size in it is a zero byte, which
// would otherwise end the text early.
TEST(UploadMessages, AnEnumValueOutOfRangeLeavesTheFieldAbsent) {
    // compression 7, extra_kind 3: both out of their ranges.
    const std::string bytes("\x0A\x01x\x10\x01\x18\x01\x20\x00\x28\x07\x38\x03", 13);
    runtime::FileSendProtos header;
    // An unknown enum number does not fail the parse. The field merely stays unset, and its getter
    // answers the default.
    ASSERT_TRUE(header.ParsePartialFromString(bytes));
    EXPECT_EQ(header.path(), "x");
    EXPECT_FALSE(header.has_compression());
    EXPECT_EQ(header.compression(), runtime::COMPRESSION_NONE);
    EXPECT_FALSE(header.has_extra_kind());
    EXPECT_FALSE(header.IsInitialized());
}

TEST(UploadMessages, ACompressedHeaderWithoutRawSizeHasZero) {
    runtime::FileSendProtos header;
    header.set_compression(runtime::COMPRESSION_ZLIB);
    runtime::FileSendProtos read;
    // The partial forms of serializing and parsing are needed because only the compression is set,
    // and the full forms insist on the required fields.
    ASSERT_TRUE(read.ParsePartialFromString(header.SerializePartialAsString()));
    EXPECT_FALSE(read.has_raw_size());
    EXPECT_EQ(read.raw_size(), 0u);
}

} // namespace
