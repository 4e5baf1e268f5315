/*
 * Writes a two-glyph font, its page image and a digit strip into a temporary folder, builds labels
 * from them and compares captured pixels with positions worked out from the font's metrics. The
 * font exists as text and as binary with the same glyph data, so one set of expected pixels serves
 * both. The solid colours show which part of an image a glyph was cut from. Altered copies of the
 * fonts, bad cell sizes and an incomplete map description must give a null label.
 */
#include "LabelFixture.h"

#include "2d/Label.h"
#include "2d/LabelAtlas.h"
#include "2d/LabelBMFont.h"
#include "resources/PngWriter.h"
#include "TempFolder.h"

using namespace cocos2d;

namespace {

// A 16 x 16 page: the left half white (character A), the right half green (B).
void writePage(const std::string& path) {
    // Starts as opaque white. Clearing red and blue turns the right half green: pixel (8, 0)
    // begins at byte 32, so bytes 32 and 34 become 0.
    std::vector<uint8_t> rgba(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            rgba[(y * 16 + x) * 4] = 0;
            rgba[(y * 16 + x) * 4 + 2] = 0;
        }
    // A failed ASSERT in a helper leaves the helper alone; the calling SetUp goes on.
    ASSERT_TRUE(writePng(path, PngPixels{rgba.data(), 16, 16, true, false}));
}

// Four 10 x 10 cells: red, green, blue, white, for "0" to "3".
void writeDigits(const std::string& path) {
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<uint8_t> rgba(40 * 10 * 4, 255);
    // Integer division picks the cell: x = 23 gives 23 / 10 = 2, the blue one.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c) rgba[(y * 40 + x) * 4 + c] = colours[x / 10][c];
    ASSERT_TRUE(writePng(path, PngPixels{rgba.data(), 40, 10, true, false}));
}

// The order of the fields matters to the damaged copies further down, which replace the first
// match of a text such as "x=0" or "page=0".
const char* const textFont =
    "info face=\"Test\" size=12 bold=0\n"
    "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=8 height=8 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=8 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "kerning first=65 second=66 amount=-1\n";

// Low byte first, as the binary form wants. The masks also carry negative values: the kerning of
// -1 becomes FF FF.
void put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void put32(std::string& out, uint32_t value) {
    put16(out, static_cast<int>(value & 0xFFFF));
    put16(out, static_cast<int>(value >> 16));
}
// One type byte, four bytes of size, then the body. The size counts the body without these five
// bytes.
void block(std::string& out, int type, const std::string& body) {
    out.push_back(static_cast<char>(type));
    put32(out, static_cast<uint32_t>(body.size()));
    out += body;
}

// The same font in the binary form of version 3.
std::string binaryFont() {
    std::string out("BMF\x03", 4);
    std::string common;
    put16(common, 12); put16(common, 10); put16(common, 16); put16(common, 16); put16(common, 1);
    // Five numbers of two bytes and these five zeros fill the block's 15 bytes.
    common += std::string(5, '\0');
    // The name begins after 14 bytes of fixed fields, left at zero here, and ends with a zero byte
    // that has to be added by hand.
    block(out, 1, std::string(14, '\0') + "Test" + std::string(1, '\0'));
    block(out, 2, common);
    block(out, 3, std::string("page.png") + std::string(1, '\0'));
    std::string chars;
    for (int i = 0; i < 2; ++i) {
        // A record takes 20 bytes: 4 for the id, 14 for seven numbers and 2 for page and channel.
        // No count is stored; it follows from the block's size, here 40 / 20 = 2.
        put32(chars, 65 + i); put16(chars, i * 8); put16(chars, 0); put16(chars, 8); put16(chars, 8);
        put16(chars, 1); put16(chars, 2); put16(chars, 10);
        chars.push_back('\0'); chars.push_back('\x0f');
    }
    block(out, 4, chars);
    std::string kerning;
    put32(kerning, 65); put32(kerning, 66); put16(kerning, -1);
    block(out, 5, kerning);
    return out;
}

class BitmapFontTest : public LabelFixture {
protected:
    void SetUp() override {
        LabelFixture::SetUp();
        writePage(folder.pathOf("page.png"));
        writeDigits(folder.pathOf("digits.png"));
        folder.write("font.fnt", textFont);
        folder.write("binary.fnt", binaryFont());
    }

    // Fonts and images share this folder because the fonts name "page.png" without a path.
    TempFolder folder;
};

TEST_F(BitmapFontTest, BothFormsDrawTheirGlyphsWhereTheMetricsSay) {
    for (const char* file : {"font.fnt", "binary.fnt"}) {
        SCOPED_TRACE(file);
        // Removes the previous form's label, whose pixels could otherwise pass for this one's.
        scene->removeAllChildren();
        Label* label = Label::createWithBMFont(folder.pathOf(file), "AB");
        ASSERT_NE(label, nullptr);
        label->setPosition(Vec2(20, 20));
        label->setAnchorPoint(Vec2::ZERO);
        scene->addChild(label);
        capture();
        // A: x 21 to 29, B (kerned one back): x 30 to 38; y from the line top
        // (32) two down: 22 to 30.
        EXPECT_PIXEL(at(25, 26), 255, 255, 255, 255, 8);
        EXPECT_PIXEL(at(34, 26), 0, 255, 0, 255, 8);
        // These four points lie just outside the glyphs: left of A, above, below, and right of B.
        // They must be exactly the background, with no tolerance.
        EXPECT_PIXEL(at(20, 26), 0, 0, 0, 255, 0);
        EXPECT_PIXEL(at(25, 31), 0, 0, 0, 255, 0);
        EXPECT_PIXEL(at(25, 21), 0, 0, 0, 255, 0);
        EXPECT_PIXEL(at(39, 26), 0, 0, 0, 255, 0);
        EXPECT_EQ(label->getContentSize().height, 12);
        // Two advances of 10 less the kerning of 1.
        EXPECT_EQ(label->getContentSize().width, 19);
    }
}

TEST_F(BitmapFontTest, TheImageOffsetShiftsTheGlyphRectangles) {
    std::string onlyA(textFont);
    // B has to go: shifted by 8 it would span 16 to 24 on a page 16 wide, and the font would be
    // refused. A moves to 8 to 16 and just fits.
    onlyA.erase(onlyA.find("char id=66"), onlyA.find("kerning") - onlyA.find("char id=66"));
    folder.write("font.fnt", onlyA);
    Label* label = Label::createWithBMFont(folder.pathOf("font.fnt"), "A", TextHAlignment::LEFT, 0, Vec2(8, 0));
    ASSERT_NE(label, nullptr);
    label->setPosition(Vec2(20, 20));
    scene->addChild(label);
    label->setAnchorPoint(Vec2::ZERO);
    capture();
    EXPECT_PIXEL(at(25, 26), 0, 255, 0, 255, 8) << "A now cut from the green half";
    // One pixel further, A would end at 9 + 8 = 17, past the page's 16.
    EXPECT_EQ(Label::createWithBMFont(folder.pathOf("font.fnt"), "A", TextHAlignment::LEFT, 0, Vec2(9, 0)), nullptr)
        << "shifted past the page";
}

TEST_F(BitmapFontTest, LabelBMFontDrawsThroughItsLabel) {
    LabelBMFont* label = LabelBMFont::create("AB", folder.pathOf("font.fnt"));
    ASSERT_NE(label, nullptr);
    // Anchored at its middle: the text's box starts half its size before the position.
    const Size size = label->getContentSize();
    // With a size of 19 x 12 the position is (29.5, 26), which puts the box's corner at (20, 20)
    // as in the tests above, so the same pixel can be checked.
    label->setPosition(Vec2(20 + size.width / 2, 20 + size.height / 2));
    scene->addChild(label);
    capture();
    EXPECT_PIXEL(at(25, 26), 255, 255, 255, 255, 8);
    EXPECT_NE(label->getLetter(1), nullptr);
    EXPECT_EQ(LabelBMFont::create("AB", folder.pathOf("missing.fnt")), nullptr);
}

TEST_F(BitmapFontTest, CharMapsCutCellsFromTheStartCharacter) {
    LabelAtlas* atlas = LabelAtlas::create("0123", folder.pathOf("digits.png"), 10, 10, '0');
    ASSERT_NE(atlas, nullptr);
    atlas->setPosition(Vec2(10, 10));
    scene->addChild(atlas);
    EXPECT_EQ(atlas->getContentSize().width, 40);
    EXPECT_EQ(atlas->getContentSize().height, 10);
    Label* label = Label::createWithCharMap(folder.pathOf("digits.png"), 10, 10, '0');
    ASSERT_NE(label, nullptr);
    // Reversed, so the cell must follow from the character and not from its place in the text.
    label->setString("3210");
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2(10, 50));
    scene->addChild(label);
    capture();
    const int expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        // Samples the middle of a cell: for i = 2, x = 35 lies in the cell from 30 to 40, blue in
        // the lower row. The upper row shows "1" there, which is green.
        EXPECT_PIXEL(at(15 + 10 * i, 15), expected[i][0], expected[i][1], expected[i][2], 255, 8) << i;
        EXPECT_PIXEL(at(15 + 10 * i, 55), expected[3 - i][0], expected[3 - i][1], expected[3 - i][2], 255, 8) << i;
    }
    EXPECT_PIXEL(at(55, 15), 0, 0, 0, 255, 0);
}

TEST_F(BitmapFontTest, HostileFontsAndMapsGiveNoLabel) {
    const std::string text(textFont);
    const std::string binary = binaryFont();
    // Each entry alters a fresh copy in one place, with the page image present, so the refusal
    // comes from that change. The text cut at 60 ends after "base=10", before any page or glyph.
    // "x=9" makes B end at 17 on a page 16 wide. The binary less 7 bytes leaves 3 of the kerning
    // block's 10. Byte 5 is the low byte of the first block's size: 0x7f claims 127 bytes where 19
    // belong, more than the whole 122-byte file.
    const std::vector<std::pair<const char*, std::string>> fonts = {
        {"truncated text", text.substr(0, 60)},
        {"garbled number", std::string(text).replace(text.find("x=0"), 3, "x=?")},
        {"glyph outside its page", std::string(text).replace(text.find("x=8"), 3, "x=9")},
        {"page out of range", std::string(text).replace(text.find("page=0"), 6, "page=3")},
        {"absurd page count", std::string(text).replace(text.find("pages=1"), 7, "pages=99999")},
        {"missing page image", std::string(text).replace(text.find("page.png"), 8, "none.png")},
        {"truncated binary", binary.substr(0, binary.size() - 7)},
        {"binary of another version", std::string(binary).replace(3, 1, "\x02")},
        {"binary block past the end", std::string(binary).replace(5, 1, "\x7f")},
        {"empty", ""},
    };
    for (const auto& font : fonts) {
        folder.write("hostile.fnt", font.second);
        EXPECT_EQ(Label::createWithBMFont(folder.pathOf("hostile.fnt"), "AB"), nullptr) << font.first;
    }
    // The strip is 40 x 10, so a cell 41 wide or 11 high does not fit, and zero or negative sides
    // are refused as well.
    EXPECT_EQ(Label::createWithCharMap(folder.pathOf("digits.png"), 0, 10, '0'), nullptr);
    EXPECT_EQ(Label::createWithCharMap(folder.pathOf("digits.png"), 10, -1, '0'), nullptr);
    EXPECT_EQ(Label::createWithCharMap(folder.pathOf("digits.png"), 41, 10, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("0", folder.pathOf("digits.png"), 0, 0, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("0", folder.pathOf("digits.png"), 10, 11, '0'), nullptr);
    folder.write("map.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                              "<key>textureFilename</key><string>digits.png</string>"
                              "<key>itemWidth</key><integer>10</integer><key>itemHeight</key><integer>10</integer>"
                              "</dict></plist>");
    EXPECT_EQ(Label::createWithCharMap(folder.pathOf("map.plist")), nullptr) << "no firstChar";
    EXPECT_EQ(LabelAtlas::create("0", folder.pathOf("map.plist")), nullptr);
    folder.write("full.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                               "<key>textureFilename</key><string>digits.png</string>"
                               "<key>itemWidth</key><integer>10</integer><key>itemHeight</key><integer>10</integer>"
                               "<key>firstChar</key><integer>48</integer></dict></plist>");
    // The same description with a first character, 48 being '0', is accepted, so the missing key
    // was what failed above.
    EXPECT_NE(Label::createWithCharMap(folder.pathOf("full.plist")), nullptr);
    EXPECT_NE(LabelAtlas::create("01", folder.pathOf("full.plist")), nullptr);
}

} // namespace
