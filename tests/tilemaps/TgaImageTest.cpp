/*
 * Feeds hand-made byte strings to the decoder and checks the pixels that come out, or that none
 * do. Each picture is a header followed by its pixel or packet bytes, and refused input gives an
 * empty optional.
 */
#include "resources/TgaImage.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::TgaImage;

namespace {

// A header for a picture of the type, size and depth given.
std::vector<uint8_t> header(uint8_t type, int width, int height, uint8_t bits, uint8_t descriptor = 0) {
    // Width and height take two bytes each, low byte first: 5000 is 0x1388 and is written 0x88,
    // 0x13.
    return {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
            uint8_t(height >> 8), bits, descriptor};
}

std::vector<uint8_t> with(std::vector<uint8_t> bytes, const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

std::optional<TgaImage> decode(const std::vector<uint8_t>& bytes) { return TgaImage::decode(bytes.data(), bytes.size()); }

TEST(TgaImage, ReadsPlainAndRunLengthPicturesBottomRowFirst) {
    const auto plain = decode(with(header(2, 2, 1, 24), {3, 2, 1, 6, 5, 4}));
    ASSERT_TRUE(plain);
    // Colours are stored blue, green, red, so 6, 5, 4 reads as (4, 5, 6).
    EXPECT_EQ(plain->pixels[1], cocos2d::Color3B(4, 5, 6));
    // Descriptor 0x20 says the top row comes first, so the second row, with red 2, becomes the
    // first.
    const auto topFirst = decode(with(header(2, 1, 2, 32, 0x20), {0, 0, 1, 255, 0, 0, 2, 255}));
    ASSERT_TRUE(topFirst);
    EXPECT_EQ(topFirst->pixels[0].r, 2);
    // 0x82 has the top bit set: a run of 2 + 1 = 3 pixels of one colour.
    const auto runs = decode(with(header(10, 3, 1, 24), {0x82, 0, 0, 9}));
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->pixels[2].r, 9);
    // 0x01 starts a raw packet of 1 + 1 = 2 pixels.
    const auto grey = decode(with(header(11, 2, 1, 8), {0x01, 7, 8}));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->pixels[1], cocos2d::Color3B(8, 8, 8));
}

TEST(TgaImage, RefusesMalformedPictures) {
    const std::vector<std::vector<uint8_t>> refused = {
        {},
        header(2, 2, 2, 24),                                // no pixels
        with(header(2, 2, 1, 24), {1, 2, 3}),               // one pixel short
        with(header(10, 2, 1, 24), {0x85, 1, 2, 3}),        // a run past the picture
        with(header(10, 2, 1, 24), {0x01, 1, 2, 3}),        // a raw packet cut short
        with(header(2, 0, 1, 24), {}),                      // no width
        with(header(2, 5000, 1, 24), std::vector<uint8_t>(15000)), // too wide
        with(header(1, 1, 1, 8), {0}),                      // a colour-mapped picture
        with(header(2, 1, 1, 16), {0, 0}),                  // 16 bits
    };
    for (size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(decode(refused[i])) << "case " << i;
}

} // namespace
