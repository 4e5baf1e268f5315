/*
 * Makes label items in a system font and keeps the class-wide font that new ones start from.
 * initWithString copies that font into the item and builds the label with it; the item's own
 * setters change the copy, then refreshFont carries it to the label.
 */
#include "2d/MenuItemFont.h"

#include "2d/Label.h"
#include "base/Autoreleased.h"

namespace cocos2d {

namespace {

// Built on the first call, so code running during static initialisation finds it ready.
std::string& classFontName() {
    static std::string name = "Arial";
    return name;
}

int classFontSize = 32;

} // namespace

MenuItemFont* MenuItemFont::create() { return create("", Callback()); }

MenuItemFont* MenuItemFont::create(const std::string& text) { return create(text, Callback()); }

MenuItemFont* MenuItemFont::create(const std::string& text, const Callback& callback) {
    auto* item = new MenuItemFont();
    return autoreleasedIf(item, item->initWithString(text, callback));
}

void MenuItemFont::setFontSize(int size) { classFontSize = size; }

int MenuItemFont::getFontSize() { return classFontSize; }

void MenuItemFont::setFontName(const std::string& name) { classFontName() = name; }

const std::string& MenuItemFont::getFontName() { return classFontName(); }

bool MenuItemFont::initWithString(const std::string& text, const Callback& callback) {
    fontName_ = classFontName();
    fontSize_ = classFontSize;
    Label* label = Label::createWithSystemFont(text, fontName_, static_cast<float>(fontSize_));
    return label && initWithLabel(label, callback);
}

void MenuItemFont::setFontSizeObj(int size) {
    fontSize_ = size;
    refreshFont();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    fontName_ = name;
    refreshFont();
}

void MenuItemFont::refreshFont() {
    auto* label = dynamic_cast<Label*>(getLabel());
    // setLabel may have put in a node that is not a Label; the font is then only remembered.
    if (!label) return;
    label->setSystemFontName(fontName_);
    label->setSystemFontSize(static_cast<float>(fontSize_));
    // Read after both changes, so that the item's box fits the text as it now stands.
    setContentSize(label->getContentSize());
}

} // namespace cocos2d
