#pragma once

#include <string>

namespace cocos2d {

// Which characters a TrueType label's atlas starts with; every collection
// still draws any other character on first use.
enum class GlyphCollection : int { DYNAMIC = 0, NEHE = 1, ASCII = 2, CUSTOM = 3 };

// A TrueType font as a label asks for it. The distance-field flag is kept;
// the text draws normally either way.
struct TTFConfig {
    std::string fontFilePath;
    int fontSize = 12;
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    std::string customGlyphs;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
};

} // namespace cocos2d
