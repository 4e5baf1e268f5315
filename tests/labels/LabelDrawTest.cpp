/*
 * Draws labels into the small headless frame and judges them by the pixels read back, not by
 * stored pictures. A test sets up a label, puts it in the fixture's scene, calls capture() and
 * then measures the count and the box of the pixels that pass a colour test. inkWhere() reads the
 * last captured frame, so a change to a label shows in a measurement only after another capture().
 * Rows count from the bottom, so a smaller y is lower on the screen.
 */
#include "LabelFixture.h"

#include "2d/Label.h"
#include "2d/LabelTTF.h"
#include "2d/Sprite.h"
#include "fonts/FontAtlas.h"
#include "renderer/Renderer.h"

#include <cmath>

using namespace cocos2d;

namespace {

class LabelDrawTest : public LabelFixture {
protected:
    // The zero anchor puts the label's bottom left corner at (x, y), so its content size maps
    // straight to frame pixels: a label 80 wide at x 20 may ink from 20 to 100.
    Label* place(Label* label, float x, float y) {
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(Vec2(x, y));
        scene->addChild(label);
        return label;
    }
};

TEST_F(LabelDrawTest, SystemFontTextInksItsColourInsideItsBoxOnly) {
    Label* label = place(Label::createWithSystemFont("Hello", "Arial", 32), 20, 30);
    label->setTextColor(Color4B(255, 0, 0, 255));
    capture();
    const Size size = label->getContentSize();
    ASSERT_GT(size.width, 40);
    ASSERT_GT(size.height, 20);
    const Ink red = inkWhere(reddish);
    const Ink any = inkWhere(anyInk);
    EXPECT_GT(red.count, 100);
    EXPECT_EQ(any.count, red.count + inkWhere([](const pixels::Rgba& p) { return anyInk(p) && !reddish(p); }).count);
    EXPECT_GE(any.minX, 20);
    EXPECT_GE(any.minY, 30);
    // maxX is the index of the last inked pixel, so a box 80 wide from x 20 ends at pixel 99; the
    // bound of 100 leaves one pixel of room.
    EXPECT_LE(any.maxX, 20 + static_cast<int>(size.width));
    EXPECT_LE(any.maxY, 30 + static_cast<int>(size.height));
}

TEST_F(LabelDrawTest, NodeColourAndOpacityTintTheText) {
    Label* label = place(Label::createWithSystemFont("Hello", "Arial", 32), 20, 30);
    label->setColor(Color3B(0, 0, 255));
    capture();
    EXPECT_GT(inkWhere(bluish).count, 100) << "white text in a blue node draws blue";
    // With the text fully transparent this frame is bare background. That it counts no ink also
    // shows the background stays under the limits of anyInk(), which the other measurements rest
    // on.
    label->setOpacity(0);
    capture();
    EXPECT_EQ(inkWhere(anyInk).count, 0);
}

TEST_F(LabelDrawTest, HorizontalAlignmentMovesTheInkWithinTheDimensions) {
    // The box spans x 10 to 190 and y 20 to 80, much larger than the two letters, so left and
    // right, top and bottom give ink that cannot overlap.
    Label* label = place(Label::createWithSystemFont("ab", "Arial", 24, Size(180, 60)), 10, 20);
    capture();
    const Ink leftInk = inkWhere(anyInk);
    label->setHorizontalAlignment(TextHAlignment::RIGHT);
    label->setVerticalAlignment(TextVAlignment::BOTTOM);
    capture();
    const Ink rightInk = inkWhere(anyInk);
    ASSERT_GT(leftInk.count, 0);
    EXPECT_LT(leftInk.maxX, 80);
    EXPECT_GT(rightInk.minX, 120);
    // The highest pixel of the bottom line must lie under the lowest pixel of the top line, so the
    // two positions are fully apart.
    EXPECT_LT(rightInk.maxY, leftInk.minY) << "bottom alignment lowers the line";
    EXPECT_EQ(label->getContentSize().width, 180);
    EXPECT_EQ(label->getContentSize().height, 60);
}

TEST_F(LabelDrawTest, ChineseTextComesFromTheFallbackFace) {
    place(Label::createWithSystemFont("斗地主", "Arial", 32), 10, 20);
    capture();
    EXPECT_GT(inkWhere(anyInk).count, 200);
}

TEST_F(LabelDrawTest, OutlineAndShadowDrawInTheirColours) {
    Label* outlined = place(Label::createWithSystemFont("HH", "Arial", 40), 10, 30);
    outlined->setTextColor(Color4B(255, 0, 0, 255));
    outlined->enableOutline(Color4B(0, 0, 255, 255), 3);
    // The two labels stand on either side of x 100, so the checks on blue.maxX and green.minX can
    // tell whose effect is seen.
    Label* shadowed = place(Label::createWithSystemFont("HH", "Arial", 40), 110, 30);
    shadowed->setTextColor(Color4B(255, 0, 0, 255));
    // The offset moves the shadow right and down, so part of the green shows beside the red
    // letters instead of being covered by them.
    shadowed->enableShadow(Color4B(0, 255, 0, 255), Size(6, -6), 0);
    capture();
    const Ink blue = inkWhere(bluish);
    const Ink green = inkWhere(greenish);
    EXPECT_GT(blue.count, 50);
    EXPECT_LT(blue.maxX, 100) << "the outline stays around its own label";
    EXPECT_GT(green.count, 50);
    EXPECT_GT(green.minX, 100);
    // Without an argument the call takes the outline away too; the next line names the one effect
    // to remove.
    outlined->disableEffect();
    shadowed->disableEffect(LabelEffect::SHADOW);
    capture();
    EXPECT_EQ(inkWhere(bluish).count, 0);
    EXPECT_EQ(inkWhere(greenish).count, 0);
}

// A script may draw a label itself and change it before the frame's render
// draws it again: each draw shows as it was made.
TEST_F(LabelDrawTest, EachDrawOfALabelInOneFrameShowsAsItWasMade) {
    Label* label = place(Label::createWithSystemFont("HH", "Arial", 40), 10, 30);
    label->setTextColor(Color4B(255, 0, 0, 255));
    // An offset of 80 carries the shadow clear of the letters: they start near x 10, so the shadow
    // starts near 90, which the check against 80 allows for.
    label->enableShadow(Color4B(0, 255, 0, 255), Size(80, 0), 0);
    // This draw is made while the shadow is on, and the effect is removed before capture() renders
    // the frame. If the earlier draw read the label's state at render time, the green would be
    // missing.
    label->Node::visit(); // as a script visits it
    label->disableEffect();
    capture();
    const Ink green = inkWhere(greenish);
    EXPECT_GT(green.count, 50) << "the shadow of the first draw";
    EXPECT_GT(green.minX, 80);
    EXPECT_GT(inkWhere(reddish).count, 50);
    // The next frame holds just the label as it now is; nothing of the extra draw may carry over.
    capture();
    EXPECT_EQ(inkWhere(greenish).count, 0);
}

TEST_F(LabelDrawTest, LabelTTFDrawsThroughItsInnerLabelInTheFillColour) {
    LabelTTF* label = LabelTTF::create("Hi", "Arial", 32);
    label->setFontFillColor(Color3B(255, 0, 0));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2(30, 30));
    scene->addChild(label);
    capture();
    const Ink red = inkWhere(reddish);
    EXPECT_GT(red.count, 50);
    EXPECT_GE(red.minX, 30);
    EXPECT_TRUE(label->getChildren().empty()) << "the inner label is not a child";
    label->setFlippedX(true);
    capture();
    const Ink mirrored = inkWhere(reddish);
    EXPECT_NEAR(mirrored.count, red.count, red.count / 10) << "a flip mirrors the text in its own box";
    // The gap left of the mirrored ink must match the gap right of it within 3 pixels. In a box 40
    // wide, ink from x 32 to 67 leaves gaps of 2 and 3. Text mirrored about another axis than the
    // box's middle would fail.
    EXPECT_NEAR(mirrored.minX - 30, 30 + label->getContentSize().width - mirrored.maxX, 3);
    label->setFlippedX(false);
    label->enableShadow(Size(5, -5), 1.0f, 0, false);
    capture();
    EXPECT_GT(inkWhere([](const pixels::Rgba& p) { return p.r < 30 && p.g < 30 && p.b < 30 && p.a > 0; }).count, 0);
}

TEST_F(LabelDrawTest, LabelsCentreTheirTextOnTheirPositionByDefault) {
    // No anchor is set here, unlike in place(), because the default anchor is what is tested. The
    // two colours let one frame serve both labels.
    Label* label = Label::createWithSystemFont("Hi", "Arial", 32);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setPosition(Vec2(50, 50));
    scene->addChild(label);
    LabelTTF* ttf = LabelTTF::create("Hi", "Arial", 32);
    ttf->setFontFillColor(Color3B(0, 0, 255));
    ttf->setPosition(Vec2(150, 50));
    scene->addChild(ttf);
    capture();
    const std::pair<Ink, int> inks[] = {{inkWhere(reddish), 50}, {inkWhere(bluish), 150}};
    for (const auto& [ink, x] : inks) {
        ASSERT_GT(ink.count, 50);
        // The middle of the inked box stands for the middle of the text: ink from x 36 to 64 gives
        // 50. Height gets more tolerance, as letters seldom fill their line evenly above and
        // below.
        EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, x, 6);
        EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 50, 8);
    }
}

TEST_F(LabelDrawTest, GetLetterDrawsThatLetterAsASpriteInItsPlace) {
    // The text is three characters in five bytes. Index 3 would still fall inside the last
    // character if bytes were counted, so the null expected for it below proves the counting.
    Label* label = place(Label::createWithSystemFont("a 斗", "Arial", 32), 10, 20);
    label->setTextColor(Color4B(255, 0, 0, 255));
    capture();
    const int before = inkWhere(reddish).count;
    Sprite* letter = label->getLetter(2);
    ASSERT_NE(letter, nullptr) << "indices count characters, not bytes";
    EXPECT_EQ(label->getLetter(1), nullptr) << "a space has no picture";
    EXPECT_EQ(label->getLetter(3), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    // Asking again gives the same sprite, so a caller's changes to a letter are not lost to a
    // second one.
    EXPECT_EQ(label->getLetter(2), letter);
    capture();
    EXPECT_NEAR(inkWhere(reddish).count, before, before / 10) << "the sprite stands where its quad was";
    // Hiding the sprite must take the letter off the frame. If the label still drew its own quad
    // for it, the red count would hardly drop.
    letter->setVisible(false);
    capture();
    EXPECT_LT(inkWhere(reddish).count, before / 2);
}

// The quads are kept from frame to frame; what changes their look makes
// them again.
TEST_F(LabelDrawTest, KeptLettersFollowTheTextColourAndEffects) {
    Label* label = place(Label::createWithSystemFont("HH", "Arial", 40), 10, 30);
    label->setTextColor(Color4B(255, 0, 0, 255));
    capture();
    ASSERT_GT(inkWhere(reddish).count, 100);
    label->setTextColor(Color4B(0, 0, 255, 255));
    capture();
    // Not one red pixel may remain, so no kept quad still has the old colour.
    EXPECT_EQ(inkWhere(reddish).count, 0);
    const int twoLetters = inkWhere(bluish).count;
    EXPECT_GT(twoLetters, 100);
    label->enableShadow(Color4B(0, 255, 0, 255), Size(6, -6), 0);
    capture();
    EXPECT_GT(inkWhere(greenish).count, 20);
    label->setString("H");
    capture();
    // One of two equal letters leaves about half the ink; three quarters leaves a margin, so 400
    // pixels before must become fewer than 300.
    EXPECT_LT(inkWhere(bluish).count, twoLetters * 3 / 4) << "one letter left";
}

// More letters on a page than one draw takes: the label draws as many as
// one draw takes, frame after frame, rather than a command the renderer
// refuses.
TEST_F(LabelDrawTest, ATextBeyondOneDrawIsDrawnAsFarAsOneDrawTakes) {
    // Every character is an H, which has a picture, so no blanks lower the number of quads wanted.
    place(Label::createWithSystemFont(std::string(LetterQuads::maxQuadsPerDraw + 5000, 'H'), "Arial", 4), 0, 0);
    for (int frame = 0; frame < 2; ++frame) {
        capture();
        // The same number in both frames shows that the count is per frame and that the cut is
        // made anew each time.
        EXPECT_EQ(director->getRenderer()->getDrawnQuads(), LetterQuads::maxQuadsPerDraw);
    }
}

TEST_F(LabelDrawTest, AGlyphIsRasterisedOncePerFaceSizeAndOutline) {
    place(Label::createWithSystemFont("0123456789", "Arial", 19), 10, 20);
    capture();
    // The counter is static and may hold glyphs from earlier tests, so it is compared with its own
    // earlier value, not with a fixed number.
    const uint64_t first = FontAtlas::glyphsRasterised();
    // The same ten digits in reverse order and at another place need no new glyph.
    place(Label::createWithSystemFont("9876543210", "Arial", 19), 10, 60);
    capture();
    EXPECT_EQ(FontAtlas::glyphsRasterised(), first);
}

TEST_F(LabelDrawTest, FontSizesBeyondAGlyphPageAreClamped) {
    Label* huge = place(Label::createWithSystemFont("W", "Arial", 100000), 0, 0);
    // Puts the middle of the box on the frame's top edge, so the frame shows the part of the glyph
    // just under its middle. A box 1000 high is placed at y -400, and its rows 400 to 500 are
    // seen.
    huge->setPositionY(frameHeight - huge->getContentSize().height / 2);
    capture();
    EXPECT_GT(huge->getContentSize().height, 100);
    EXPECT_LT(huge->getContentSize().height, FontAtlas::largestPage);
    EXPECT_GT(inkWhere(anyInk).count, 1000) << "the clamped glyph still draws";
}

// Sizes a file or a script can give beyond int's range (or NaN) convert
// without overflow and end clamped like any other size too large.
TEST_F(LabelDrawTest, FontSizesBeyondTheRangeOfIntAreHeldAtItsEnds) {
    LabelTTF* ttf = LabelTTF::create("W", "Arial", 12);
    ttf->setFontSize(1e30f);
    // The largest int has no exact float, so the test asks for more than 2e9 instead of an equal
    // value.
    EXPECT_GT(ttf->getFontSize(), 2e9f);
    ttf->setFontSize(std::nanf(""));
    EXPECT_EQ(ttf->getFontSize(), 0.0f);
    Label* huge = place(Label::createWithSystemFont("W", "Arial", 1e30f), 0, 0);
    huge->setPositionY(frameHeight - huge->getContentSize().height / 2);
    capture();
    EXPECT_LT(huge->getContentSize().height, FontAtlas::largestPage);
    EXPECT_GT(inkWhere(anyInk).count, 1000);
}

TEST_F(LabelDrawTest, AFontNameResolvingToNothingDrawsNothing) {
    // place() uses the label at once, so creation must return one even when its font is not found.
    place(Label::createWithSystemFont("Hello", "fonts/missing.ttf", 32), 10, 20);
    capture();
    EXPECT_EQ(inkWhere(anyInk).count, 0);
}

} // namespace
