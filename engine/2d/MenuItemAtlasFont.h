#pragma once

#include "2d/MenuItemLabel.h"

#include <string>

namespace cocos2d {

// A label item whose text is drawn from a character map picture.
class MenuItemAtlasFont : public MenuItemLabel {
public:
    static MenuItemAtlasFont* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, char startChar);
    static MenuItemAtlasFont* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, char startChar, const Callback& callback);

    MenuItemAtlasFont() = default;

    // False (logged) when the character map does not load.
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        char startChar, const Callback& callback);
};

} // namespace cocos2d
