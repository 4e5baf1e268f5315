#pragma once

#include "2d/MenuItemLabel.h"

#include <string>

namespace cocos2d {

// A label item whose text is drawn in a system font. New items take the
// class-wide font (at first "Arial", 32 points); each item then keeps its
// own, which changing the class-wide one leaves alone.
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create();
    static MenuItemFont* create(const std::string& text);
    static MenuItemFont* create(const std::string& text, const Callback& callback);

    static void setFontSize(int size);
    static int getFontSize();
    static void setFontName(const std::string& name);
    static const std::string& getFontName();

    MenuItemFont() = default;

    bool initWithString(const std::string& text, const Callback& callback);

    void setFontSizeObj(int size);
    int getFontSizeObj() const { return fontSize_; }
    void setFontNameObj(const std::string& name);
    const std::string& getFontNameObj() const { return fontName_; }

private:
    void refreshFont();

    int fontSize_ = 0;
    std::string fontName_;
};

} // namespace cocos2d
