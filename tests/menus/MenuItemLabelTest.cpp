// A label item over any node that shows text, here a node of the test's own.
#include "2d/LabelProtocol.h"
#include "2d/MenuItemLabel.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text node whose width is ten points a character.
class TextNode : public cocos2d::Node, public cocos2d::LabelProtocol {
public:
    // The content size has to be set together with the text, because the tests read the item's
    // width and the item takes it from this node: "ok" gives 20 and "cancel" gives 60.
    void setString(const std::string& text) override {
        text_ = text;
        setContentSize(cocos2d::Size(10.0f * float(text.size()), 20.0f));
    }
    const std::string& getString() const override { return text_; }

private:
    std::string text_;
};

TEST(MenuItemLabel, SetsTheTextOfItsLabelAndTakesItsSize) {
    auto* text = new TextNode();
    text->setString("ok");
    cocos2d::RefPtr<cocos2d::MenuItemLabel> item(cocos2d::MenuItemLabel::create(text));
    // The item holds the label from here on, so the raw pointer stays usable for as long as the
    // item lives.
    text->release();
    EXPECT_EQ(item->getContentSize().width, 20.0f);
    item->setString("cancel");
    EXPECT_EQ(item->getString(), "cancel");
    EXPECT_EQ(text->getString(), "cancel");
    EXPECT_EQ(item->getContentSize().width, 60.0f);
}

TEST(MenuItemLabel, ShowsTheDisabledColourWhileDisabled) {
    auto* text = new TextNode();
    text->setColor(cocos2d::Color3B(10, 20, 30));
    cocos2d::RefPtr<cocos2d::MenuItemLabel> item(cocos2d::MenuItemLabel::create(text));
    text->release();
    item->setDisabledColor(cocos2d::Color3B(1, 2, 3));
    // The disabled colour is set before the item is disabled, and enabling it again must bring
    // back the colour the text had before, 10, 20, 30.
    item->setEnabled(false);
    EXPECT_EQ(text->getColor(), cocos2d::Color3B(1, 2, 3));
    item->setEnabled(true);
    EXPECT_EQ(text->getColor(), cocos2d::Color3B(10, 20, 30));
}

TEST(MenuItemLabel, ANodeWithoutTextHasNone) {
    auto* plain = new cocos2d::Node();
    cocos2d::RefPtr<cocos2d::MenuItemLabel> item(cocos2d::MenuItemLabel::create(plain));
    plain->release();
    // A plain node offers no LabelProtocol, so the text has nowhere to go: the call must do no
    // harm and the item reads back as empty.
    item->setString("ignored");
    EXPECT_EQ(item->getString(), "");
}

} // namespace
