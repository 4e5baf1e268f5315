#pragma once

#include "math/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {

// What a bitmap font file says, in either of its forms (the text lines
// "info", "common", "page", "char", "kerning", or the binary blocks of
// version 3).
struct BMFontData {
    struct Glyph {
        Rect rect;
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
        int page = 0;
    };
    int lineHeight = 0;
    int base = 0;
    int pageCount = 0;
    // Page image file names by page id, as written (relative to the file).
    std::vector<std::string> pages;
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;
};

// Limits that a well-formed font stays within.
namespace bmfontlimits {
constexpr int maxPages = 64;
constexpr int maxGlyphs = 65536;
constexpr int maxKerningPairs = 262144;
constexpr int maxMetric = 8192;
} // namespace bmfontlimits

// Reads a bitmap font file; false, with the reason in `error`, for a
// malformed line or block, a bad page, absurd counts or sizes.
bool parseBMFont(const unsigned char* bytes, size_t size, BMFontData* font, std::string* error);

} // namespace cocos2d
