/*
 * An editable label fed by the input method. Typed text and Backspace both end in setString, and
 * each change of text, placeholder, colour or secure mode goes on to showState, which picks the
 * colour and marks the label for renewal. What is drawn comes from displayedText, while the
 * label's string holds only what was entered.
 */
#include "2d/TextFieldTTF.h"

#include "base/Autoreleased.h"
#include "base/UTF8.h"

namespace cocos2d {

namespace {

constexpr char32_t bullet = 0x25CF;

} // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    return autoreleasedIf(field, field->initWithPlaceHolder(placeholder, fontName, fontSize));
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    return autoreleasedIf(field, field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize));
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
    setSystemFontName(fontName);
    setSystemFontSize(fontSize);
    // Comes down to showState, so a new field has its placeholder colour from the start.
    setPlaceHolder(placeholder);
    return true;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName, float fontSize) {
    setDimensions(dimensions.width, dimensions.height);
    setAlignment(alignment);
    return initWithPlaceHolder(placeholder, fontName, fontSize);
}

void TextFieldTTF::setString(const std::string& text) {
    // Counts code points, not bytes: "é" takes two bytes in UTF-8 but counts as 1. It is set
    // before the base call so that the count is never behind the text.
    charCount_ = static_cast<int>(utf8ToUtf32(text).size());
    Label::setString(text);
    showState();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    showState();
}

void TextFieldTTF::setColorSpaceHolder(const Color4B& color) {
    placeholderColor_ = color;
    showState();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) {
    // A colour without alpha keeps the alpha of the present placeholder colour.
    setColorSpaceHolder(Color4B(color.r, color.g, color.b, placeholderColor_.a));
}

void TextFieldTTF::setTextColor(const Color4B& color) {
    inputColor_ = color;
    showState();
}

void TextFieldTTF::setSecureTextEntry(bool secure) {
    secure_ = secure;
    showState();
}

// The label draws the placeholder colour while the field is empty.
void TextFieldTTF::showState() {
    // The base method is named outright: this class's own setTextColor would overwrite inputColor_
    // and call showState again without end.
    Label::setTextColor(getString().empty() ? placeholderColor_ : inputColor_);
    // A new placeholder or secure mode leaves the string as it was, so the label has to be told
    // that its look changed.
    invalidate();
}

std::u32string TextFieldTTF::displayedText() const {
    // Tested before secure entry, so the placeholder stays readable in a secure field.
    if (getString().empty()) return utf8ToUtf32(placeholder_);
    if (secure_) return std::u32string(static_cast<size_t>(charCount_), bullet);
    return Label::displayedText();
}

bool TextFieldTTF::attachWithIME() { return IMEDelegate::attachWithIME(); }

bool TextFieldTTF::detachWithIME() { return IMEDelegate::detachWithIME(); }

// Text up to a line end is appended; a line end (Enter) ends the input.
void TextFieldTTF::insertText(const char* text, size_t length) {
    const std::string typed(text, length);
    const size_t lineEnd = typed.find('\n');
    // Without a line end, find gives npos and the whole text is kept. From "ab\ncd" only "ab" is
    // appended; the rest is dropped and input ends.
    const std::string kept = typed.substr(0, lineEnd);
    if (!kept.empty()) setString(getString() + kept);
    if (lineEnd != std::string::npos) detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    // Decoded first so that a whole code point goes: taking one byte off "é" would leave broken
    // UTF-8.
    std::u32string characters = utf8ToUtf32(getString());
    if (characters.empty()) return;
    characters.pop_back();
    setString(utf32ToUtf8(characters));
}

} // namespace cocos2d
