/*
 * Writes small pictures into a temporary folder with the `picture` helpers, reads them back
 * through `Image`, and checks the type, pixel format, alpha flags and bytes that come out. Several
 * files carry a misleading extension or none, so loading has to recognise the type from the
 * contents. Saving is checked by loading the result again, since a second decode shows what was
 * really stored. Damaged, oversized and missing files have to make loading return false and leave
 * no pixel data.
 */
#include "PictureFiles.h"
#include "TempFolder.h"

#include "resources/Image.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

using namespace cocos2d;
using PixelFormat = Texture2D::PixelFormat;

namespace {

// One row of the PNG table: a 1x1 picture to write and what `Image` must report for it. Samples
// are given as bytes whatever the depth: at depth 4 the sample 0x80 keeps its upper half, 8, which
// widens to 8 * 17 = 0x88.
struct PngCase {
    const char* name;
    int colourType;
    int depth;
    std::vector<uint8_t> samples; // one pixel
    PixelFormat format;
    int bits;
    bool alpha;
    // Colour is scaled by alpha / 255: grey 200 at alpha 128 gives 100, and any colour at alpha 0
    // gives 0.
    std::vector<uint8_t> decoded; // the pixel as decoded (premultiplied)
};

class ImageTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return folder.path() + "/" + name; }
    // googletest builds a new fixture object for each test, so tests share no `TempFolder` object.
    TempFolder folder;
};

TEST_F(ImageTest, EveryPngColourTypeAndDepthDecodesToItsFormat) {
    const PngCase cases[] = {
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, {255}, PixelFormat::I8, 8, false, {255}},
        {"grey4", PNG_COLOR_TYPE_GRAY, 4, {0x80}, PixelFormat::I8, 8, false, {0x88}},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, {77}, PixelFormat::I8, 8, false, {77}},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, {200}, PixelFormat::I8, 8, false, {200}},
        {"greyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 128}, PixelFormat::AI88, 16, true, {100, 128}},
        {"greyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, {255, 255}, PixelFormat::AI88, 16, true, {255, 255}},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, {10, 20, 30}, PixelFormat::RGB888, 24, false, {10, 20, 30}},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, {10, 20, 30}, PixelFormat::RGB888, 24, false, {10, 20, 30}},
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 100, 0, 128}, PixelFormat::RGBA8888, 32, true, {128, 50, 0, 128}},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, {255, 0, 0, 0}, PixelFormat::RGBA8888, 32, true, {0, 0, 0, 0}},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, {0, 255, 0, 255}, PixelFormat::RGBA8888, 32, true, {0, 255, 0, 255}},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The neutral ending gives no hint of the type, so the PNG check below rests on the
        // contents.
        const std::string path = file(std::string(c.name) + ".bin");
        ASSERT_TRUE(picture::writePng(path, 1, 1, c.colourType, c.depth, c.samples));
        Image image;
        ASSERT_TRUE(image.initWithImageFile(path));
        EXPECT_EQ(image.getFileType(), Image::Format::PNG);
        EXPECT_EQ(image.getRenderFormat(), c.format);
        EXPECT_EQ(image.getBitPerPixel(), c.bits);
        EXPECT_EQ(image.hasAlpha(), c.alpha);
        // Premultiplication follows the presence of an alpha channel, not its value: the opaque
        // palette pixel is flagged too.
        EXPECT_EQ(image.hasPremultipliedAlpha(), c.alpha);
        // Comparing whole vectors also fixes the data length, so padding after the pixel would
        // fail.
        EXPECT_EQ(std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen()), c.decoded);
    }
}

TEST_F(ImageTest, GreyAndColourJpegsDecodeWithinTolerance) {
    // A JPEG under a PNG name: the type must come from the bytes, not the ending.
    ASSERT_TRUE(picture::writeJpeg(file("grey.png"), 8, 8, true, std::vector<uint8_t>(64, 90)));
    ASSERT_TRUE(picture::writeJpeg(file("colour"), 8, 8, false, std::vector<uint8_t>(8 * 8 * 3, 200)));
    Image grey;
    ASSERT_TRUE(grey.initWithImageFile(file("grey.png")));
    EXPECT_EQ(grey.getFileType(), Image::Format::JPG);
    EXPECT_EQ(grey.getRenderFormat(), PixelFormat::I8);
    EXPECT_NEAR(grey.getData()[0], 90, 2);
    Image colour;
    ASSERT_TRUE(colour.initWithImageFile(file("colour")));
    EXPECT_EQ(colour.getRenderFormat(), PixelFormat::RGB888);
    EXPECT_FALSE(colour.hasAlpha());
    // With three bytes per pixel, index 4 is the green of the second pixel.
    EXPECT_NEAR(colour.getData()[4], 200, 2);
}

// Inverted CMYK (as the common editors write it) decodes to the RGB of
// c * k, m * k, y * k: the same pixels as the picture saved as RGB.
TEST_F(ImageTest, CmykAndYcckJpegsDecodeAsTheirRgbTwin) {
    constexpr int side = 32; // four flat quadrants of 16, whole blocks of every sampling
    // Stored inverted, so 255 means no ink and a last value of 0 gives black. The third row
    // becomes RGB 100, 50, 25: (200 * 128 + 127) / 255 = 100.
    const uint8_t inks[4][4] = {{255, 0, 0, 255}, {40, 255, 120, 255}, {200, 100, 50, 128}, {255, 255, 255, 0}};
    std::vector<uint8_t> cmyk;
    std::vector<uint8_t> rgb;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Picks the quadrant: x = 5, y = 20 gives 1 * 2 + 0, the third row of inks.
            const uint8_t* ink = inks[(y / 16) * 2 + x / 16];
            cmyk.insert(cmyk.end(), ink, ink + 4);
            for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<uint8_t>((ink[c] * ink[3] + 127) / 255));
        }
    // The twin goes through JPEG as well, so both sides of the comparison are lossy decodes of the
    // same colours.
    ASSERT_TRUE(picture::writeJpeg(file("twin.jpg"), side, side, false, rgb));
    Image twin;
    ASSERT_TRUE(twin.initWithImageFile(file("twin.jpg")));
    for (bool ycck : {false, true}) {
        SCOPED_TRACE(ycck ? "YCCK" : "CMYK");
        ASSERT_TRUE(picture::writeCmykJpeg(file("cmyk.jpg"), side, side, ycck, cmyk));
        Image image;
        ASSERT_TRUE(image.initWithImageFile(file("cmyk.jpg")));
        EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGB888);
        EXPECT_FALSE(image.hasAlpha());
        ASSERT_EQ(image.getWidth(), side);
        ASSERT_EQ(image.getHeight(), side);
        // Sizes are asserted before the loops because these index both buffers with the same
        // offset.
        ASSERT_EQ(image.getDataLen(), twin.getDataLen());
        int worst = 0; // inside the quadrants: subsampled colour blurs across their borders
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Keeps positions 3 to 12 of each 16-pixel quadrant.
                if (x % 16 < 3 || x % 16 > 12 || y % 16 < 3 || y % 16 > 12) continue;
                for (int c = 0; c < 3; ++c) {
                    const size_t i = (static_cast<size_t>(y) * side + x) * 3 + c;
                    worst = std::max(worst, std::abs(image.getData()[i] - twin.getData()[i]));
                }
            }
        EXPECT_LE(worst, 4);
        // The twin comparison is only relative; this absolute check would catch both pictures
        // decoding to the same wrong colours.
        EXPECT_NEAR(image.getData()[0], 255, 3); // the first quadrant red
        EXPECT_NEAR(image.getData()[1], 0, 3);
    }
}

TEST_F(ImageTest, SavingAndLoadingKeepsThePixels) {
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 64};
    ASSERT_TRUE(picture::writePng(file("in.png"), 2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, pixels));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(file("in.png")));
    ASSERT_TRUE(image.saveToFile(file("out.png"), false));
    Image again;
    ASSERT_TRUE(again.initWithImageFile(file("out.png")));
    // Both buffers are premultiplied, so saving has to undo the scaling that loading repeats. Were
    // the green stored as 128, loading would scale it again, to 64.
    EXPECT_EQ(std::vector<uint8_t>(again.getData(), again.getData() + again.getDataLen()),
              std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen()));

    // Without the second argument the alpha channel is dropped, as the RGB888 check shows.
    ASSERT_TRUE(image.saveToFile(file("rgb.png")));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(file("rgb.png")));
    EXPECT_EQ(rgb.getRenderFormat(), PixelFormat::RGB888);
    EXPECT_EQ(rgb.getData()[3 * 1 + 1], 255); // the half-transparent green, un-premultiplied

    // The upper-case ending must still select JPEG, while `.bmp` below is refused.
    ASSERT_TRUE(image.saveToFile(file("out.JPG")));
    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(file("out.JPG")));
    EXPECT_EQ(jpeg.getFileType(), Image::Format::JPG);
    EXPECT_FALSE(image.saveToFile(file("out.bmp")));

    // The system would read such a name only up to the NUL.
    for (const std::string& name : {std::string("cut\0.png", 8), std::string("cut\0.jpg", 8)}) {
        // The explicit length 8 keeps the NUL inside the string. Here the format would come from
        // the ending, in `saveAs` from the argument; both routes must refuse the name.
        EXPECT_FALSE(image.saveToFile(file(name)));
        EXPECT_FALSE(image.saveAs(file(name), Image::Format::PNG, false));
    }
    EXPECT_FALSE(std::ifstream(file("cut")).good()) << "a file named up to the NUL was written";
}

TEST_F(ImageTest, HostileFilesGiveFalse) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(picture::writePng(file("whole.png"), 4, 4, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(48, 7)));
    png = picture::readFile(file("whole.png"));
    picture::writeFile(file("truncated.png"), std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));

    std::vector<uint8_t> huge = png;
    // The width is a big-endian number at offset 16, after the 8-byte signature and the length and
    // type of the header chunk, 4 bytes each.
    huge[16] = 0x00; huge[17] = 0x01; huge[18] = 0x00; huge[19] = 0x00; // 65536 wide
    // The checksum covers the chunk's type and its 13 data bytes, 17 from offset 12, and is stored
    // big-endian at 29. Without renewing it the file could be refused for a bad checksum rather
    // than for its width.
    const uLong crc = crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    picture::writeFile(file("huge.png"), huge);

    ASSERT_TRUE(picture::writeJpeg(file("whole.jpg"), 8, 8, false, std::vector<uint8_t>(192, 9)));
    std::vector<uint8_t> jpeg = picture::readFile(file("whole.jpg"));
    for (size_t i = jpeg.size() / 2; i < jpeg.size(); ++i) jpeg[i] = 0xff;
    picture::writeFile(file("corrupt.jpg"), std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40));
    picture::writeFile(file("text.png"), {'h', 'e', 'l', 'l', 'o'});

    // `missing.png` is never written, so it covers a file that cannot be opened.
    for (const char* name : {"truncated.png", "huge.png", "corrupt.jpg", "text.png", "missing.png"}) {
        SCOPED_TRACE(name);
        Image image;
        EXPECT_FALSE(image.initWithImageFile(file(name)));
        EXPECT_EQ(image.getData(), nullptr);
    }
}

} // namespace
