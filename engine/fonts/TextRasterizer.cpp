/*
 * Draws a string into a premultiplied RGBA picture on the CPU. rasteriseText lays the text out
 * once with the plain atlas, sizes and clears the bitmap, then has paint blend up to three passes
 * over it: shadow, stroke and fill. The order matters, as each pass covers the ones before it. All
 * passes share that one layout, so the blurred and stroked pictures stay on the same pens as the
 * letters.
 */
#include "fonts/TextRasterizer.h"

#include "base/Log.h"
#include "base/UTF8.h"
#include "fonts/FontAtlas.h"
#include "fonts/FontAtlasCache.h"
#include "fonts/TextLayout.h"
#include "math/SaturatedInt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cocos2d {

namespace {

// What sets one pass apart from another: its colour, its opacity and a shift in pixels, where
// positive y moves up.
struct Ink {
    Color3B color;
    uint8_t alpha;
    Vec2 offset;
    bool keepsGlyphColours; // the fill: colour glyphs keep their colours
};

// One picture pixel as premultiplied RGBA in the ink: coverage in the ink's
// colour, a colour glyph's own colours where the ink keeps them.
std::array<float, 4> inked(const uint8_t* texel, int channels, bool coloured, const Ink& ink) {
    const float strength = ink.alpha / 255.0f;
    if (coloured && channels == 4 && ink.keepsGlyphColours)
        return {texel[0] * strength, texel[1] * strength, texel[2] * strength, texel[3] * strength};
    // The last channel is the alpha of an RGBA texel and the sole byte of a coverage texel, so a
    // colour glyph in a shadow or stroke pass becomes a plain silhouette.
    const float coverage = texel[channels - 1] / 255.0f * strength;
    return {ink.color.r * coverage, ink.color.g * coverage, ink.color.b * coverage, 255.0f * coverage};
}

// Blends the atlas's glyphs of every placed letter into the picture.
void paint(const TextLayoutResult& layout, FontAtlas& atlas, const Ink& ink, TextBitmap* bitmap) {
    for (const PlacedLetter& letter : layout.letters) {
        if (!letter.hasGlyph) continue;
        PlacedLetter drawn = letter;
        // The pen position comes from the shared layout, but the glyph is looked up again here,
        // since this atlas has its own page, size and offsets for the character.
        if (!atlas.glyphFor(letter.character, &drawn.glyph)) continue;
        int channels = 0;
        const uint8_t* page = atlas.pagePixels(drawn.glyph.page, &channels);
        if (!page) continue;
        const Rect place = drawn.quadRect();
        const int width = static_cast<int>(drawn.glyph.rect.size.width);
        const int height = static_cast<int>(drawn.glyph.rect.size.height);
        // A letter (or its shadow, at any offset a script gives) wholly
        // beyond the picture draws nothing; the others lie within int's range.
        const float leftEdge = std::round(place.getMinX() + ink.offset.x);
        // Layout space has y up and the bitmap has row 0 on top, hence the flip: in a picture 100
        // high, a glyph whose upper edge is at y 80 starts at row 20.
        const float topEdge = std::round(static_cast<float>(bitmap->height) - place.getMaxY() - ink.offset.y);
        // Tested by negation so that a NaN edge is skipped too, before the casts to int below.
        if (!(leftEdge > static_cast<float>(-width) && leftEdge < static_cast<float>(bitmap->width) &&
              topEdge > static_cast<float>(-height) && topEdge < static_cast<float>(bitmap->height))) {
            continue;
        }
        const int left = static_cast<int>(leftEdge);
        const int top = static_cast<int>(topEdge);
        const int sourceX = static_cast<int>(drawn.glyph.rect.origin.x);
        const int sourceY = static_cast<int>(drawn.glyph.rect.origin.y);
        for (int row = 0; row < height; ++row) {
            const int y = top + row;
            if (y < 0 || y >= bitmap->height) continue;
            for (int column = 0; column < width; ++column) {
                const int x = left + column;
                if (x < 0 || x >= bitmap->width) continue;
                const size_t from =
                    (static_cast<size_t>(sourceY + row) * atlas.pageSide() + sourceX + column) * channels;
                const std::array<float, 4> source = inked(&page[from], channels, drawn.glyph.coloured, ink);
                const float under = 1.0f - source[3] / 255.0f;
                uint8_t* pixel = &bitmap->rgba[(static_cast<size_t>(y) * bitmap->width + x) * 4];
                // Source-over for premultiplied colours, alpha included. White at coverage 128
                // over opaque black adds 128 to 0 in the colours, and in alpha 128 to the 127 left
                // of 255, which stays opaque.
                for (int c = 0; c < 4; ++c) pixel[c] = static_cast<uint8_t>(std::lround(source[c] + pixel[c] * under));
            }
        }
    }
}

} // namespace

bool rasteriseText(const std::string& text, const FontDefinition& definition, int largestSide, TextBitmap* bitmap) {
    const int size = std::max(1, definition._fontSize);
    const FontAtlasCache::Held atlas = FontAtlasCache::getByName(definition._fontName, size);
    if (text.empty() || !atlas) return false;
    LayoutSettings settings;
    settings.dimensions = definition._dimensions;
    settings.wrapWidth = definition._dimensions.width;
    settings.hAlignment = definition._alignment;
    settings.vAlignment = definition._vertAlignment;
    const TextLayoutResult layout = layOutText(utf8ToUtf32(text), *atlas, settings);
    bitmap->width = saturatedInt(std::ceil(layout.contentSize.width));
    bitmap->height = saturatedInt(std::ceil(layout.contentSize.height));
    if (bitmap->width > largestSide || bitmap->height > largestSide) {
        log("Text: a picture of %dx%d clamped to %d a side", bitmap->width, bitmap->height, largestSide);
        bitmap->width = std::min(bitmap->width, largestSide);
        bitmap->height = std::min(bitmap->height, largestSide);
    }
    // Spaces or newlines alone measure no width, so without a set width they end here.
    if (bitmap->width <= 0 || bitmap->height <= 0) return false;
    bitmap->rgba.assign(static_cast<size_t>(bitmap->width) * bitmap->height * 4, 0);
    const FontShadow& shadow = definition._shadow;
    if (shadow._shadowEnabled) {
        const int blur = std::max(0, saturatedInt(shadow._shadowBlur));
        // Clamped before scaling so that it fits a byte: 0.5 becomes 127.5 and rounds to 128.
        const auto opacity =
            static_cast<uint8_t>(saturatedInt(std::round(std::clamp(shadow._shadowOpacity, 0.0f, 1.0f) * 255.0f)));
        const Vec2 offset(shadow._shadowOffset.width, shadow._shadowOffset.height);
        // If this atlas can't be had, the shadow is left out and the text is still drawn; the
        // stroke below does the same.
        if (const FontAtlasCache::Held blurred = FontAtlasCache::getByName(definition._fontName, size, 0, blur))
            paint(layout, *blurred, {Color3B::BLACK, opacity, offset, false}, bitmap);
    }
    const FontStroke& stroke = definition._stroke;
    if (stroke._strokeEnabled) {
        // An enabled stroke is at least one pixel wide, so a size of 0.4, which rounds to 0, still
        // shows.
        const int width = std::max(1, saturatedInt(std::round(stroke._strokeSize)));
        if (const FontAtlasCache::Held outlined = FontAtlasCache::getByName(definition._fontName, size, width, 0))
            paint(layout, *outlined, {stroke._strokeColor, stroke._strokeAlpha, Vec2::ZERO, false}, bitmap);
    }
    // The one pass that lets colour glyphs keep their own colours; the fill's alpha still fades
    // them.
    paint(layout, *atlas, {definition._fontFillColor, definition._fontAlpha, Vec2::ZERO, true}, bitmap);
    return true;
}

} // namespace cocos2d
