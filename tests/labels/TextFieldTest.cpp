/*
 * Feeds text fields through the shared IME dispatcher, as a keyboard would, and checks their text,
 * width and pixels; the last test makes textures straight from text. The dispatcher is one object
 * for all tests, so a field left attached could receive what a later test types.
 */
#include "LabelFixture.h"

#include "2d/TextFieldTTF.h"
#include "events/IMEDispatcher.h"
#include "renderer/Texture2D.h"

#include <cstring>

using namespace cocos2d;

namespace {

class TextFieldTest : public LabelFixture {
protected:
    // The length passed is in bytes, so one Chinese character arrives as three.
    void type(const char* text) { IMEDispatcher::sharedDispatcher()->dispatchInsertText(text, std::strlen(text)); }
    IMEDispatcher* dispatcher = IMEDispatcher::sharedDispatcher();
};

TEST_F(TextFieldTest, TheDispatcherInsertsDeletesWholeCharactersAndEnterEndsInput) {
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("name", "Arial", 20);
    type("x");
    EXPECT_EQ(field->getString(), "") << "nothing arrives before attaching";
    ASSERT_TRUE(field->attachWithIME());
    type("a");
    type("斗");
    EXPECT_EQ(field->getString(), "a斗");
    EXPECT_EQ(field->getCharCount(), 2);
    dispatcher->dispatchDeleteBackward();
    EXPECT_EQ(field->getString(), "a") << "the three bytes of one character go together";
    // The letter before the newline is still inserted; the newline then detaches the field.
    type("b\n");
    EXPECT_EQ(field->getString(), "ab") << "Enter inserts nothing";
    EXPECT_FALSE(field->isAttachedWithIME()) << "Enter ends input";
    type("c");
    EXPECT_EQ(field->getString(), "ab");
    // Enter has already detached the field, so there is nothing left to detach and the answer is
    // false.
    EXPECT_FALSE(field->detachWithIME());
}

TEST_F(TextFieldTest, AFieldThatGoesAwayLeavesTheDispatcher) {
    // Made with new, so the test owns the reference and release() destroys the field at that
    // point, not at some later clean-up.
    auto* field = new TextFieldTTF();
    field->initWithPlaceHolder("name", "Arial", 20);
    field->attachWithIME();
    field->release();
    EXPECT_FALSE(dispatcher->isAnyDelegateAttached());
    // Would reach the destroyed field if the dispatcher still held it.
    type("a");
}

TEST_F(TextFieldTest, SecureEntryDrawsABulletPerCharacter) {
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("", "DejaVu Sans", 20);
    field->setString("ab斗");
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->getString(), "ab斗");
    // Three bullets for three characters, though the text has five bytes; equal widths show that
    // what is drawn is counted by character.
    Label* bullets = Label::createWithSystemFont("\u25CF\u25CF\u25CF", "DejaVu Sans", 20);
    EXPECT_EQ(field->getContentSize().width, bullets->getContentSize().width);
    field->setSecureTextEntry(false);
    EXPECT_NE(field->getContentSize().width, bullets->getContentSize().width);
}

TEST_F(TextFieldTest, ThePlaceholderShowsInItsColourWhileEmpty) {
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("name", "Arial", 30);
    EXPECT_EQ(field->getColorSpaceHolder(), Color4B(166, 166, 166, 255));
    field->setTextColor(Color4B(255, 0, 0, 255));
    field->setAnchorPoint(Vec2::ZERO);
    field->setPosition(Vec2(10, 20));
    scene->addChild(field);
    capture();
    // Grey means bright with nearly equal channels: the placeholder's 166, 166, 166 passes and the
    // red text does not.
    const auto grey = [](const pixels::Rgba& p) { return p.r > 100 && std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8; };
    EXPECT_GT(inkWhere(grey).count, 50);
    EXPECT_EQ(inkWhere(reddish).count, 0);
    field->setString("name");
    capture();
    EXPECT_EQ(inkWhere(grey).count, 0);
    EXPECT_GT(inkWhere(reddish).count, 50);
    // Emptying the text brings the placeholder back, now in its new colour.
    field->setString("");
    field->setColorSpaceHolder(Color3B(0, 0, 255));
    capture();
    EXPECT_GT(inkWhere(bluish).count, 50);
}

TEST_F(TextFieldTest, TexturesDrawTextByDefinition) {
    auto* texture = new Texture2D();
    FontDefinition definition;
    definition._fontName = "Arial";
    definition._fontSize = 24;
    definition._fontFillColor = Color3B(255, 0, 0);
    ASSERT_TRUE(texture->initWithString("Hi", definition));
    EXPECT_GT(texture->getPixelsWide(), 10);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_FALSE(texture->initWithString("", "Arial", 24));
    // Fills the same texture again; given dimensions set its pixel size exactly, whatever the text
    // needs.
    EXPECT_TRUE(texture->initWithString("Hi", "Arial", 24, Size(100, 50)));
    EXPECT_EQ(texture->getPixelsWide(), 100);
    EXPECT_EQ(texture->getPixelsHigh(), 50);
    texture->release();
}

} // namespace
