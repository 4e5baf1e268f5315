// Feeds arbitrary bytes to the bitmap-font reader (text and binary forms);
// whatever it accepts must stay within its limits and name only its pages.
#include "fonts/BMFontParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cocos2d::BMFontData font;
    std::string error;
    if (!cocos2d::parseBMFont(data, size, &font, &error)) return 0;
    namespace limits = cocos2d::bmfontlimits;
    if (font.lineHeight <= 0 || font.pageCount < 1 || font.pageCount > limits::maxPages ||
        font.pages.size() != static_cast<size_t>(font.pageCount) || font.glyphs.size() > limits::maxGlyphs)
        std::abort();
    for (const auto& entry : font.glyphs) {
        if (entry.second.page < 0 || entry.second.page >= font.pageCount) std::abort();
        if (entry.second.rect.size.width < 0 || entry.second.rect.size.height < 0) std::abort();
    }
    return 0;
}
