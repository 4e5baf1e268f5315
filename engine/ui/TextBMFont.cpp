/*
 * Wraps a Label drawn with a bitmap font as a widget. Font and text changes go straight to the
 * label, then its new content size is passed to updateContentSizeWithTextureSize, which ends in
 * onSizeChanged and so centres the label again. The label holds the text; the widget stores just
 * the font path, which a clone needs.
 */
#include "ui/TextBMFont.h"

#include "2d/Label.h"

namespace cocos2d {
namespace ui {

TextBMFont* TextBMFont::create() {
    auto* text = new TextBMFont();
    text->autorelease();
    return text;
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* widget = create();
    widget->setFntFile(fontFile);
    widget->setString(text);
    return widget;
}

TextBMFont::TextBMFont() {
    renderer_ = Label::create();
    addProtectedChild(renderer_.get(), -1);
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    // A font that fails to load leaves fontFile_ and the widget's size as they were, so a clone
    // asks for the last font that loaded.
    if (!renderer_->setBMFontFilePath(fontFile)) return;
    fontFile_ = fontFile;
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void TextBMFont::setString(const std::string& text) {
    renderer_->setString(text);
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

const std::string& TextBMFont::getString() const { return renderer_->getString(); }

ssize_t TextBMFont::getStringLength() const { return renderer_->getStringLength(); }

Size TextBMFont::getVirtualRendererSize() const { return renderer_->getContentSize(); }

Node* TextBMFont::getVirtualRenderer() { return renderer_.get(); }

void TextBMFont::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    renderer_->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* TextBMFont::createCloneInstance() { return create(); }

void TextBMFont::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<TextBMFont*>(model);
    if (!text) return;
    setFntFile(text->fontFile_);
    setString(text->getString());
}

} // namespace ui
} // namespace cocos2d
