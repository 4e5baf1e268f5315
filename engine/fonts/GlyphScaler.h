#pragma once

#include "fonts/GlyphRasterizer.h"

namespace cocos2d {

// Scales a glyph's picture and its placement by a factor (a strike of a
// bitmap font to the size a label asks for): each new pixel is the
// area-weighted mean of the pixels it covers, so premultiplied colours stay
// clean at the edges. A picture keeps at least one pixel a side; false
// (the glyph untouched) when a side would pass `largestScaledSide`.
constexpr int largestScaledSide = 2048;
bool scaleGlyphBitmap(float factor, GlyphBitmap* bitmap);

} // namespace cocos2d
