#pragma once

#include "base/FontDefinition.h"

#include <string>

namespace cocos2d {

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
