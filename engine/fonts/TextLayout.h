#pragma once

#include "base/FontDefinition.h"
#include "fonts/GlyphSource.h"

#include <string>
#include <vector>

namespace cocos2d {

// How a label lays its text out.
struct LayoutSettings {
    // Lines wrap at this width when above 0 (the dimensions' width when set,
    // else the maximum line width).
    float wrapWidth = 0.0f;
    // Lines may break anywhere, not only at spaces.
    bool breakWithoutSpace = false;
    float additionalKerning = 0.0f;
    // The distance between lines; the font's own when 0.
    float lineHeight = 0.0f;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    Size dimensions;
};

// One character placed: its pen position on its line (x) and the line's
// top (y), in the label's space (origin bottom left).
struct PlacedLetter {
    char32_t character = 0;
    bool hasGlyph = false;
    GlyphInfo glyph;
    Vec2 origin;
    int line = 0;

    // The picture's rectangle in the label's space.
    Rect quadRect() const {
        return Rect(origin.x + glyph.offsetX, origin.y - glyph.offsetY - glyph.rect.size.height,
                    glyph.rect.size.width, glyph.rect.size.height);
    }
};

struct TextLayoutResult {
    std::vector<PlacedLetter> letters;
    int lineCount = 0;
    // The text's own box, and the content size (the dimensions where set).
    Size textSize;
    Size contentSize;
    // The last line's baseline above the content's bottom (0 without lines).
    float lastBaseline = 0.0f;
};

// Whether a line may break before or after the character whatever the
// spaces (Chinese, Japanese and Korean characters).
bool breaksAnywhere(char32_t character);

// Lays the text out: lines at "\n", wrapped at spaces (or anywhere, or
// between Chinese characters) past the wrap width, each aligned within the
// content width and the block within the dimensions' height.
TextLayoutResult layOutText(const std::u32string& text, GlyphSource& font, const LayoutSettings& settings);

} // namespace cocos2d
