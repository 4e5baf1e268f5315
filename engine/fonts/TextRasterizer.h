#pragma once

#include "base/FontDefinition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

// Text drawn into pixels: premultiplied RGBA, row 0 on top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Lays the text out as a label of the definition would (font, size,
// dimensions, alignments) and draws it in its fill colour over its stroke
// and shadow. False (logged) for empty text or a font that resolves to
// nothing; a picture beyond `largestSide` pixels a side is clamped.
bool rasteriseText(const std::string& text, const FontDefinition& definition, int largestSide, TextBitmap* bitmap);

} // namespace cocos2d
