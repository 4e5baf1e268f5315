#pragma once

#include "2d/Label.h"
#include "events/IMEDelegate.h"

#include <string>

namespace cocos2d {

// A label that takes keyboard input through the input-method dispatcher:
// typed characters append, Backspace takes away the last character, Enter
// ends input. While empty it shows its placeholder in the placeholder
// colour; secure entry shows a bullet per character.
class TextFieldTTF : public Label, public IMEDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);

    TextFieldTTF() = default;

    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    // The text entered (the placeholder is not part of it).
    void setString(const std::string& text) override;
    int getCharCount() const { return charCount_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color4B& color);
    void setColorSpaceHolder(const Color3B& color);
    const Color4B& getColorSpaceHolder() const { return placeholderColor_; }
    void setTextColor(const Color4B& color) override;
    const Color4B& getTextColor() const override { return inputColor_; }
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return secure_; }

    bool attachWithIME() override;
    bool detachWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    const std::string& getContentText() const override { return getString(); }

protected:
    std::u32string displayedText() const override;

private:
    void showState();

    std::string placeholder_;
    Color4B placeholderColor_ = Color4B(166, 166, 166, 255);
    Color4B inputColor_ = Color4B::WHITE;
    bool secure_ = false;
    int charCount_ = 0;
};

} // namespace cocos2d
