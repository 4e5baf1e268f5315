#pragma once

#include "fonts/GlyphSource.h"

#include <string>

namespace cocos2d {

// A character map as its description file gives it: the image path
// (relative to the file), the item size and the start character.
struct CharMapDescription {
    std::string image;
    int itemWidth = 0;
    int itemHeight = 0;
    int startChar = 0;
};

// Reads a property list with "textureFilename", "itemWidth", "itemHeight"
// and "firstChar"; false, logged, when one is missing.
bool readCharMapDescription(const std::string& plistFile, CharMapDescription* description);

// A character map: a texture cut into cells of the item size, row by row,
// the first cell drawing the start character and each next cell the next
// character.
class CharMapGlyphs : public GlyphSource {
public:
    // Null, logged, for an item size of 0 or less or larger than the
    // texture, or a missing texture.
    static CharMapGlyphs* create(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    static CharMapGlyphs* createWithFile(const std::string& file, int itemWidth, int itemHeight, int startChar);
    // From a description file (readCharMapDescription).
    static CharMapGlyphs* createWithPlist(const std::string& plistFile);
    ~CharMapGlyphs() override;

    bool glyphFor(char32_t character, GlyphInfo* glyph) override;
    float lineHeight() const override { return static_cast<float>(itemHeight_); }
    Texture2D* pageTexture(int page) override { return page == 0 ? texture_ : nullptr; }
    bool premultiplied() const override;
    bool tintable() const override { return false; }

private:
    CharMapGlyphs() = default;

    Texture2D* texture_ = nullptr;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int columns_ = 0;
    int cells_ = 0;
    int startChar_ = 0;
};

} // namespace cocos2d
