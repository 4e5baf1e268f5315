#pragma once

#include "ui/RichElement.h"

#include <string>

namespace cocos2d {
namespace ui {

// A run of text of a rich text, in a font (a system font name or a TrueType
// file) and size.
class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize) {
        auto* element = new RichElementText();
        element->init(tag, color, opacity, text, fontName, fontSize);
        element->autorelease();
        return element;
    }
    RichElementText() = default;

    using RichElement::init;
    bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& text, const std::string& fontName,
              float fontSize) {
        text_ = text;
        fontName_ = fontName;
        fontSize_ = fontSize;
        return RichElement::init(tag, color, opacity);
    }
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    Type getType() const override { return Type::TEXT; }

private:
    std::string text_;
    std::string fontName_;
    float fontSize_ = 0.0f;
};

} // namespace ui
} // namespace cocos2d
