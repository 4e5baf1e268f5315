// A colour bitmap emoji face (fixed-size colour strikes, 109 pixels in
// Noto Color Emoji): its glyphs stand at the size asked for and keep their
// own colours, in labels and in text drawn into pictures.
#include "LabelFixture.h"

#include "2d/Label.h"
#include "fonts/FontAtlas.h"
#include "fonts/FontLocator.h"
#include "fonts/TextRasterizer.h"

#include <tuple>

using namespace cocos2d;

namespace {

constexpr char32_t smilingFace = 0x1F642; // in the emoji face only, not in DejaVu Sans
constexpr char smilingFaceUtf8[] = "\xF0\x9F\x99\x82";

// The face is yellow with brown eyes and mouth.
bool yellow(const pixels::Rgba& p) { return p.r > 150 && p.g > 100 && p.b < 90 && p.r - p.b > 100; }
// A shadow's colour, far from any of the face's own.
bool pureRed(const pixels::Rgba& p) { return p.r > 200 && p.g < 30 && p.b < 30; }

class ColourGlyphTest : public LabelFixture {
protected:
    void SetUp() override {
        LabelFixture::SetUp();
        ASSERT_TRUE(FontLocator::resolve("Noto Color Emoji", &emoji));
        ASSERT_NE(emoji.path.find("NotoColorEmoji"), std::string::npos)
            << "the Debian package fonts-noto-color-emoji is not installed";
    }

    Label* place(Label* label, float x, float y) {
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(Vec2(x, y));
        scene->addChild(label);
        return label;
    }

    FontFile emoji;
};

TEST_F(ColourGlyphTest, AnEmojiGlyphStandsAtTheAskedSizeInItsColours) {
    FontAtlas* atlas = FontAtlas::create(emoji, 32, 0, 0);
    ASSERT_NE(atlas, nullptr);
    GlyphInfo glyph;
    ASSERT_TRUE(atlas->glyphFor(smilingFace, &glyph));
    EXPECT_TRUE(glyph.coloured);
    EXPECT_NEAR(glyph.rect.size.height, 32 * 128 / 109.0, 2); // the strike's 128 rows scaled
    EXPECT_NEAR(glyph.rect.size.width, 32 * 136 / 109.0, 2);
    EXPECT_NEAR(glyph.advance, 32 * 136 / 109.0, 2);
    EXPECT_NEAR(atlas->lineHeight(), 32 * 1.17, 4);
    int channels = 0;
    const uint8_t* page = atlas->pagePixels(glyph.page, &channels);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(channels, 4);
    int yellowPixels = 0;
    for (int y = 0; y < static_cast<int>(glyph.rect.size.height); ++y)
        for (int x = 0; x < static_cast<int>(glyph.rect.size.width); ++x) {
            const size_t row = static_cast<size_t>(glyph.rect.origin.y) + y;
            const size_t at = (row * atlas->pageSide() + static_cast<size_t>(glyph.rect.origin.x) + x) * 4;
            yellowPixels += yellow(pixels::Rgba{page[at], page[at + 1], page[at + 2], page[at + 3]});
        }
    EXPECT_GT(yellowPixels, 300);
    atlas->release();
}

// The emoji comes from the fallback face beside a red letter: the letter
// takes the text colour, the emoji keeps its own and follows the opacity.
TEST_F(ColourGlyphTest, LabelsKeepTheEmojisColoursAndScaleIt) {
    Label* label = place(Label::createWithSystemFont(std::string("A") + smilingFaceUtf8, "Arial", 32), 20, 20);
    label->setTextColor(Color4B(255, 0, 0, 255));
    capture();
    const Ink face = inkWhere(yellow);
    EXPECT_GT(face.count, 300);
    EXPECT_LE(face.maxY - face.minY, 40) << "drawn at 32 pixels, not at its 109-pixel strike";
    EXPECT_GT(inkWhere(reddish).count, 50);
    EXPECT_LE(label->getContentSize().height, 50);

    label->setColor(Color3B(0, 0, 255));
    capture();
    EXPECT_NEAR(inkWhere(yellow).count, face.count, face.count / 10) << "the node's colour leaves the emoji";

    label->setOpacity(128);
    capture();
    EXPECT_EQ(inkWhere(yellow).count, 0) << "half opacity halves the premultiplied colours";
    int reddest = 0;
    for (int y = face.minY; y <= face.maxY; ++y)
        for (int x = face.minX; x <= face.maxX; ++x) reddest = std::max(reddest, at(x, y).r);
    EXPECT_NEAR(reddest, 127, 12);
    label->setOpacity(0);
    capture();
    EXPECT_EQ(inkWhere(anyInk).count, 0);
}

TEST_F(ColourGlyphTest, ALabelOfTheEmojiFaceItselfStandsAtItsSize) {
    TTFConfig config;
    config.fontFilePath = emoji.path;
    config.fontSize = 32;
    Label* label = place(Label::createWithTTF(config, smilingFaceUtf8), 20, 20);
    capture();
    EXPECT_LE(label->getContentSize().height, 50);
    const Ink face = inkWhere(yellow);
    EXPECT_GT(face.count, 300);
    EXPECT_LE(face.maxY - face.minY, 40);
}

// Colour glyphs have no outline, so an outline leaves an emoji's shadow as
// it was: its silhouette at the shadow's offset. The grinning face is drawn
// in outlines by another installed face, whose outlined glyph the shadow of
// outlined text must not take for it.
TEST_F(ColourGlyphTest, AnOutlineLeavesTheShadowOfAnEmojiItsSilhouette) {
    Label* label = place(Label::createWithSystemFont("\xF0\x9F\x98\x80", "Noto Color Emoji", 96), 60, 60);
    label->enableShadow(Color4B(255, 0, 0, 255), Size(20, -20), 0);
    capture();
    const Ink shadow = inkWhere(pureRed);
    ASSERT_GT(shadow.count, 300);

    label->enableOutline(Color4B(0, 255, 0, 255), 8);
    capture();
    const Ink outlined = inkWhere(pureRed);
    EXPECT_EQ(outlined.count, shadow.count);
    EXPECT_EQ(std::make_tuple(outlined.minX, outlined.minY, outlined.maxX, outlined.maxY),
              std::make_tuple(shadow.minX, shadow.minY, shadow.maxX, shadow.maxY));
    EXPECT_EQ(inkWhere([](const pixels::Rgba& p) { return p.g > 200 && p.r < 60 && p.b < 60; }).count, 0)
        << "an outline around the emoji";
}

TEST_F(ColourGlyphTest, TextPicturesKeepTheEmojisColours) {
    FontDefinition definition;
    definition._fontName = "Arial";
    definition._fontSize = 32;
    definition._fontFillColor = Color3B(0, 0, 255);
    TextBitmap bitmap;
    ASSERT_TRUE(rasteriseText(smilingFaceUtf8, definition, 1024, &bitmap));
    EXPECT_LE(bitmap.height, 50);
    int yellowPixels = 0;
    for (size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4) {
        const uint8_t* p = &bitmap.rgba[i];
        yellowPixels += yellow(pixels::Rgba{p[0], p[1], p[2], p[3]});
    }
    EXPECT_GT(yellowPixels, 300);
}

} // namespace
