// How much client memory the "gl" natives allow for a pixel rectangle or an
// index list before they hand a script's view to GL.
#include "opengl/PixelSizes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

using jsb::gl::imageByteCount;

// One row of the table: a rectangle with its pixel format and row alignment, and the bytes
// expected for it.
struct ImageCase {
    const char* what;
    GLint width;
    GLint height;
    GLenum format;
    GLenum type;
    GLint alignment;
    // No value means the format or type is unknown. That differs from 0, which is a valid answer
    // for an empty rectangle.
    std::optional<uint64_t> bytes;
};

// Three rgb pixels take 9 bytes, padded to 12 at alignment 4, so three rows need 12 + 12 + 9 = 33.
// In the last case the true product is near 2 to the power 66, so the result stops at UINT64_MAX
// instead of wrapping to a small number that a short buffer could satisfy.
const ImageCase imageCases[] = {
    {"rgba bytes, rows need no padding", 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, 4, 24},
    {"rgb bytes, rows padded to 4 but not the last", 3, 3, GL_RGB, GL_UNSIGNED_BYTE, 4, 12 + 12 + 9},
    {"rgb bytes, alignment 1", 3, 3, GL_RGB, GL_UNSIGNED_BYTE, 1, 27},
    {"alpha bytes, alignment 8", 5, 2, GL_ALPHA, GL_UNSIGNED_BYTE, 8, 8 + 5},
    {"luminance alpha", 2, 2, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 4, 4 + 4},
    {"packed 565 is two bytes a pixel", 3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 4, 8 + 6},
    {"packed 4444", 2, 1, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 4, 4},
    {"float rgb, alignment 8", 1, 2, GL_RGB, GL_FLOAT, 8, 16 + 12},
    {"one row", 7, 1, GL_RGB, GL_UNSIGNED_BYTE, 8, 21},
    {"empty width", 0, 5, GL_RGBA, GL_UNSIGNED_BYTE, 4, 0},
    {"negative height", 4, -1, GL_RGBA, GL_UNSIGNED_BYTE, 4, 0},
    {"unknown type", 1, 1, GL_RGBA, 0x1234, 4, std::nullopt},
    {"unknown format", 1, 1, 0x1234, GL_UNSIGNED_BYTE, 4, std::nullopt},
    {"the largest rectangle of floats does not wrap", 2147483647, 2147483647, GL_RGBA, GL_FLOAT, 8, UINT64_MAX},
};

TEST(PixelSizes, ImageBytesFollowTheAlignmentOfEveryRowButTheLast) {
    for (const ImageCase& c : imageCases) {
        // The label is printed on failure, since the loop runs all cases through one line.
        EXPECT_EQ(imageByteCount(c.width, c.height, c.format, c.type, c.alignment), c.bytes) << c.what;
    }
}

TEST(PixelSizes, IndexSizesOfTheThreeIndexTypes) {
    EXPECT_EQ(jsb::gl::indexByteSize(GL_UNSIGNED_BYTE), 1u);
    EXPECT_EQ(jsb::gl::indexByteSize(GL_UNSIGNED_SHORT), 2u);
    EXPECT_EQ(jsb::gl::indexByteSize(GL_UNSIGNED_INT), 4u);
    // A type that is not an index type gives size 0, so a caller has to test for 0 before it
    // multiplies or divides by the size.
    EXPECT_EQ(jsb::gl::indexByteSize(GL_FLOAT), 0u);
}

} // namespace
