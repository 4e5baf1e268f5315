/*
 * Checks line breaks, sizes and character counts by asking the label, without drawing a frame.
 * Getters are called straight after setters, so a label must bring its layout up to date before it
 * answers.
 */
#include "LabelFixture.h"

#include "2d/Label.h"
#include "2d/Sprite.h"

using namespace cocos2d;

namespace {

using LabelLayoutTest = LabelFixture;

TEST_F(LabelLayoutTest, ASentenceWrapsAtSpacesWithinTheMaximumLineWidth) {
    Label* label = Label::createWithSystemFont("the quick brown fox jumps over the lazy dog", "DejaVu Sans", 20);
    // Taken before the limit is set; the later check that it exceeds 150 proves that wrapping was
    // needed.
    const float oneLine = label->getContentSize().width;
    label->setMaxLineWidth(150);
    EXPECT_GE(label->getStringNumLines(), 3);
    EXPECT_LE(label->getContentSize().width, 150);
    EXPECT_NEAR(label->getContentSize().height, label->getStringNumLines() * label->getLineHeight(), 0.01);
    EXPECT_GT(oneLine, 150);
    // Zero lifts the limit, so the sentence is one line again.
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getStringNumLines(), 1);
    label->setString("one\ntwo\nthree");
    EXPECT_EQ(label->getStringNumLines(), 3);
}

TEST_F(LabelLayoutTest, ChineseWrapsBetweenCharactersWithoutSpaces) {
    Label* label = Label::createWithSystemFont("斗地主斗地主斗地主斗地主", "DejaVu Sans", 20);
    EXPECT_EQ(label->getStringNumLines(), 1);
    // Characters about 20 wide fit three to a line of 70, so twelve need four lines.
    label->setWidth(70);
    EXPECT_GE(label->getStringNumLines(), 4);
    Label* latin = Label::createWithSystemFont("ab cdefghijklmnopqrstuvwxyz", "DejaVu Sans", 20);
    latin->setWidth(70);
    const float firstLine = latin->getLetter(0)->getPositionY();
    // Letter 3 is the "c" after the space; a smaller y means a lower line.
    EXPECT_LT(latin->getLetter(3)->getPositionY(), firstLine) << "the line breaks at the space";
    EXPECT_GE(latin->getStringNumLines(), 4) << "a word longer than the width breaks where it must";
    latin->setLineBreakWithoutSpace(true);
    // Letter 0 is asked again because a new number of lines may move the first line as well.
    EXPECT_EQ(latin->getLetter(3)->getPositionY(), latin->getLetter(0)->getPositionY())
        << "breaking anywhere fills the first line";
}

TEST_F(LabelLayoutTest, ContentSizeIsTheDimensionsWhenSetElseTheTextBox) {
    Label* label = Label::createWithSystemFont("Hi", "DejaVu Sans", 20, Size(300, 80));
    EXPECT_EQ(label->getContentSize().width, 300);
    EXPECT_EQ(label->getContentSize().height, 80);
    label->setDimensions(0, 0);
    EXPECT_LT(label->getContentSize().width, 60);
    EXPECT_GT(label->getContentSize().width, 10);
    label->setLineHeight(50);
    EXPECT_EQ(label->getContentSize().height, 50);
    const float narrow = label->getContentSize().width;
    label->setAdditionalKerning(10);
    // Both letters get the kerning, the last one included: 2 x 10 = 20.
    EXPECT_NEAR(label->getContentSize().width, narrow + 20, 0.01);
}

TEST_F(LabelLayoutTest, LengthCountsCharactersOfMixedText) {
    Label* label = Label::createWithSystemFont("ab斗地主 €", "DejaVu Sans", 20);
    EXPECT_EQ(label->getStringLength(), 7);
    label->setString("");
    EXPECT_EQ(label->getStringLength(), 0);
    // Empty text has no lines, not one empty line.
    EXPECT_EQ(label->getStringNumLines(), 0);
}

} // namespace
