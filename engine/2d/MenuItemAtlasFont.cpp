/*
 * Makes menu items whose label is a LabelAtlas: both create calls end in initWithString, which
 * builds the label and hands it to the set-up shared by label items.
 */
#include "2d/MenuItemAtlasFont.h"

#include "2d/LabelAtlas.h"
#include "base/Autoreleased.h"

namespace cocos2d {

MenuItemAtlasFont* MenuItemAtlasFont::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startChar) {
    return create(text, charMapFile, itemWidth, itemHeight, startChar, Callback());
}

MenuItemAtlasFont* MenuItemAtlasFont::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startChar, const Callback& callback) {
    auto* item = new MenuItemAtlasFont();
    return autoreleasedIf(item, item->initWithString(text, charMapFile, itemWidth, itemHeight, startChar, callback));
}

bool MenuItemAtlasFont::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                       int itemHeight, char startChar, const Callback& callback) {
    // The cast keeps a start character above 127 from turning negative where char is signed: byte
    // 0xE9 arrives as 233, not -23.
    LabelAtlas* label = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight,
                                           static_cast<unsigned char>(startChar));
    // Without a label the callback is not stored either, since initWithLabel does that.
    return label && initWithLabel(label, callback);
}

} // namespace cocos2d
