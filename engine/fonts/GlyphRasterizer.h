#pragma once

#include <cstdint>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace cocos2d {

// One character drawn by FreeType: coverage bytes (row 0 on top), the
// distance from the pen to its left edge and from the baseline up to its
// top, and the pen's advance, all in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0.0f;
    std::vector<uint8_t> coverage;
};

// Draws a character of a face at the face's current size, its outline
// stroked `outline` pixels wide when above 0 (the stroke and the letter
// together), blurred over `blur` pixels when above 0. False when the face
// has no glyph for it.
bool rasteriseGlyph(FT_Face face, char32_t character, int outline, int blur, GlyphBitmap* bitmap);

} // namespace cocos2d
