/*
 * Turns one character of a FreeType face into an 8-bit coverage or RGBA picture with its position
 * and advance. rasteriseGlyph loads the glyph, strokes it if an outline is asked for, and has
 * copyBitmap bring the pixels into one layout. Scaling to the pixel size comes next and blur last,
 * so the blur radius is in final pixels. The face's glyph slot is overwritten by each load, which
 * is why the picture is copied out of it.
 */
#include "fonts/GlyphRasterizer.h"

#include "fonts/FreeTypeLibrary.h"
#include "fonts/GlyphScaler.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>

namespace cocos2d {

namespace {

// Rows of 8-bit grey, or of premultiplied BGRA (a colour glyph) turned to
// RGBA; FreeType's other depths (1, 2 and 4 bits) converted to 8 first.
bool copyBitmap(const FT_Bitmap& source, GlyphBitmap* bitmap) {
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY && source.pixel_mode != FT_PIXEL_MODE_BGRA) {
        FT_Bitmap grey;
        FT_Bitmap_Init(&grey);
        const bool converted = FT_Bitmap_Convert(FreeTypeLibrary::get(), &source, &grey, 1) == 0;
        if (converted) {
            // Converted pixels run from 0 to levels - 1 and are stretched to 0 to 255: with 16
            // levels, 7 becomes 7 * 255 / 15 = 119. At least 2 levels keeps the divisor above
            // zero.
            const int levels = std::max(2, static_cast<int>(grey.num_grays));
            for (size_t i = 0; i < static_cast<size_t>(grey.rows) * grey.pitch; ++i)
                grey.buffer[i] = static_cast<unsigned char>(std::min(255, grey.buffer[i] * 255 / (levels - 1)));
            grey.num_grays = 256;
            // The converted bitmap is 8-bit grey, so this call goes straight to the copy below and
            // does not convert again.
            copyBitmap(grey, bitmap);
        }
        FT_Bitmap_Done(FreeTypeLibrary::get(), &grey);
        return converted;
    }
    bitmap->coloured = source.pixel_mode == FT_PIXEL_MODE_BGRA;
    bitmap->width = static_cast<int>(source.width);
    bitmap->height = static_cast<int>(source.rows);
    // The channel count follows from coloured, which therefore has to be set first.
    const size_t rowBytes = static_cast<size_t>(bitmap->width) * bitmap->channels();
    bitmap->pixels.assign(rowBytes * bitmap->height, 0);
    for (int row = 0; row < bitmap->height; ++row) {
        // Rows are copied one at a time because the source's pitch may be larger than the bytes of
        // a row.
        const unsigned char* line = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        uint8_t* target = bitmap->pixels.data() + row * rowBytes;
        std::copy(line, line + rowBytes, target);
        if (!bitmap->coloured) continue;
        for (size_t at = 0; at < rowBytes; at += 4) std::swap(target[at], target[at + 2]);
    }
    return true;
}

// A colour glyph as the coverage of its alpha (for blurred shadows).
void keepCoverageOnly(GlyphBitmap* bitmap) {
    if (!bitmap->coloured) return;
    std::vector<uint8_t> coverage(static_cast<size_t>(bitmap->width) * bitmap->height);
    // Alpha is the fourth byte of each RGBA pixel.
    for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = bitmap->pixels[i * 4 + 3];
    bitmap->pixels = std::move(coverage);
    bitmap->coloured = false;
}

// The glyph with its outline stroked (the stroke's outer border filled).
bool strokedGlyph(FT_Face face, int outline, GlyphBitmap* bitmap) {
    FT_Glyph glyph = nullptr;
    // A copy of the slot's glyph, since the steps below replace what they are given.
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    FT_Stroker stroker = nullptr;
    bool drawn = false;
    if (FT_Stroker_New(FreeTypeLibrary::get(), &stroker) == 0) {
        // The radius is in 64ths of a pixel: an outline of 2 is 128.
        FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Both calls free the glyph passed in and put the new one in its place, so the single
        // FT_Done_Glyph below frees whichever is current.
        if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* drawnGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
            drawn = copyBitmap(drawnGlyph->bitmap, bitmap);
            // Taken from the stroked picture, as the stroke moves its left and top edges outwards.
            bitmap->left = drawnGlyph->left;
            bitmap->top = drawnGlyph->top;
        }
        FT_Stroker_Done(stroker);
    }
    FT_Done_Glyph(glyph);
    return drawn;
}

// A box blur over `radius` pixels each way, the picture grown by the radius.
void blurBitmap(int radius, GlyphBitmap* bitmap) {
    // Reads one byte a pixel, so a coloured glyph must have been through keepCoverageOnly.
    // Blurring along rows and then columns gives the box average with work that grows with the
    // radius, not its square.
    const int width = bitmap->width + 2 * radius;
    const int height = bitmap->height + 2 * radius;
    std::vector<int> grown(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x)
            grown[static_cast<size_t>(y + radius) * width + x + radius] =
                bitmap->pixels[static_cast<size_t>(y) * bitmap->width + x];
    const int span = 2 * radius + 1;
    std::vector<int> across(grown.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = std::max(0, x - radius); k <= std::min(width - 1, x + radius); ++k)
                sum += grown[static_cast<size_t>(y) * width + k];
            // Divided by the full span at the borders too, which treats pixels outside as empty.
            // With radius 1 a lone 255 spreads to 85 across three pixels, then to 28 in each of
            // nine.
            across[static_cast<size_t>(y) * width + x] = sum / span;
        }
    bitmap->pixels.assign(grown.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = std::max(0, y - radius); k <= std::min(height - 1, y + radius); ++k)
                sum += across[static_cast<size_t>(k) * width + x];
            bitmap->pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(sum / span);
        }
    bitmap->width = width;
    bitmap->height = height;
    // The picture grew on all sides, so its corner moves left and up; top counts upwards from the
    // baseline and therefore increases.
    bitmap->left -= radius;
    bitmap->top += radius;
}

} // namespace

bool rasteriseGlyph(FT_Face face, char32_t character, int pixelSize, int outline, int blur, GlyphBitmap* bitmap) {
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 means the face has no glyph for the character; returning false lets the atlas try a
    // fallback face.
    if (index == 0) return false;
    // Stroking needs the vector outline, so embedded bitmaps are declined then; otherwise the
    // glyph comes rendered, in colour where the face has it.
    if (FT_Load_Glyph(face, index, outline > 0 ? FT_LOAD_NO_BITMAP : FT_LOAD_RENDER | FT_LOAD_COLOR) != 0) return false;
    // Read before stroking, so an outline does not spread the letters apart.
    bitmap->advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    // A glyph that exists only as a bitmap has nothing to stroke and is drawn without the outline.
    if (outline > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (!strokedGlyph(face, outline, bitmap)) return false;
    } else {
        if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return false;
        if (!copyBitmap(face->glyph->bitmap, bitmap)) return false;
        bitmap->left = face->glyph->bitmap_left;
        bitmap->top = face->glyph->bitmap_top;
    }
    const float strike = FreeTypeLibrary::strikeScale(face, pixelSize);
    if (strike != 1.0f && !scaleGlyphBitmap(strike, bitmap)) return false;
    if (blur > 0) keepCoverageOnly(bitmap);
    // An empty picture is left alone; blurring would grow a space into a block of blank pixels 2 *
    // blur a side.
    if (blur > 0 && bitmap->width > 0 && bitmap->height > 0) blurBitmap(blur, bitmap);
    return true;
}

} // namespace cocos2d
