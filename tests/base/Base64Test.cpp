/*
 * Checks the Base64 decoder against a table of accepted and refused texts, then encodes byte runs
 * and decodes them back.
 */
#include "base/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// An empty expected string means the input decodes to no bytes, which is different from a refusal.
struct DecodeCase {
    const char* input;
    const char* expected;  // nullptr: refused
};

TEST(Base64, DecodesTheForms) {
    // Padding may be left out altogether, but if present it has to be complete and last: "Zg="
    // lacks one sign and "Zg==Zg==" goes on after it. Whitespace between the characters is
    // skipped.
    const DecodeCase cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg", "foob"},  // padding left out
        {"Zm9v\n YmFy\r\n", "foobar"},
        {"Z", nullptr},      // a dangling sextet
        {"Zm9v!", nullptr},  // outside the alphabet
        {"Zg==Zg==", nullptr},
        {"Zg=", nullptr},
        {"=Zg", nullptr},
    };
    for (const auto& c : cases) {
        const auto decoded = cocos2d::base64::decode(c.input);
        if (c.expected == nullptr) {
            EXPECT_FALSE(decoded.has_value()) << c.input;
        } else {
            // An assertion, not an expectation, because the next line dereferences the result.
            ASSERT_TRUE(decoded.has_value()) << c.input;
            EXPECT_EQ(asText(*decoded), c.expected) << c.input;
        }
    }
}

TEST(Base64, EncodingRoundTripsEveryByte) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i));
    }
    // 0 to 3 cover an empty input and each remainder of a division by three; 256 takes in every
    // byte value.
    for (std::size_t length : {0u, 1u, 2u, 3u, 256u}) {
        const std::string text = cocos2d::base64::encode(bytes.data(), length);
        const auto back = cocos2d::base64::decode(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
    }
    // Pins the padding itself: decode also takes unpadded text, so the round trips would not
    // notice a missing sign.
    EXPECT_EQ(cocos2d::base64::encode(reinterpret_cast<const std::uint8_t*>("fo"), 2), "Zm8=");
}

} // namespace
