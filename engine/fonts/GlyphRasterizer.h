#pragma once

#include <cstdint>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace cocos2d {

// One character drawn by FreeType: its picture (row 0 on top), the distance
// from the pen to its left edge and from the baseline up to its top, and the
// pen's advance, all in pixels. The picture is coverage, one byte a pixel,
// or for a colour glyph (a colour emoji) premultiplied RGBA, four bytes a
// pixel.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0.0f;
    bool coloured = false;
    std::vector<uint8_t> pixels;

    int channels() const { return coloured ? 4 : 1; }
};

// Draws a character of a face opened at `pixelSize` (FreeTypeLibrary), its
// outline stroked `outline` pixels wide when above 0 (the stroke and the
// letter together), blurred over `blur` pixels when above 0. A face of
// fixed-size strikes (a colour bitmap font) draws at its strike and is
// scaled to the size; its colours stay, but a blurred or stroked glyph is
// coverage only. False when the face has no glyph for it.
bool rasteriseGlyph(FT_Face face, char32_t character, int pixelSize, int outline, int blur, GlyphBitmap* bitmap);

} // namespace cocos2d
