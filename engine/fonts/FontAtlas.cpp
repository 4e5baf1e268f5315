/*
 * Draws glyphs on first request, packs them into square pages and uploads each page when its
 * texture is next asked for. glyphFor answers from the glyphs already drawn or the characters
 * known to be missing; otherwise rasterise takes the main face, then a fallback, and copies the
 * picture to the spot place hands out. Drawing touches only memory, so it works without a GL
 * context; pageTexture needs one. init has to succeed first, since the face, the metrics and the
 * page side come from it.
 */
#include "fonts/FontAtlas.h"

#include "AllocatorTuning.h"
#include "base/Configuration.h"
#include "base/Log.h"
#include "fonts/FreeTypeLibrary.h"
#include "fonts/GlyphRasterizer.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>

namespace cocos2d {

namespace {

std::atomic<uint64_t> rasterisedCount{0};
// Empty pixels kept to the right of and below each glyph, so that filtered sampling at its edge
// does not pick up a neighbour.
constexpr int padding = 1;

int pageSideWithinLimit() {
    const int limit = GL::isContextAvailable() ? Configuration::getInstance()->getMaxTextureSize() : 0;
    // Without a context the GL limit cannot be asked for, and largestPage stands alone.
    return limit > 0 ? std::min(FontAtlas::largestPage, limit) : FontAtlas::largestPage;
}

// The side of a page for glyphs in cells of this many pixels a side.
int pageSideFor(int cell, int largest) {
    // A 24 pixel font without outline or blur has cells of 26; eight need 208, so 128 doubles once
    // to 256. Cells of 202 need 1616 and stop at 1024.
    int side = FontAtlas::smallestPage;
    while (side < largest && side < cell * FontAtlas::glyphsPerRow) side *= 2;
    // Doubling can pass a limit that is no power of two: with 1000 it goes from 512 to 1024 and is
    // cut back here.
    return std::min(side, largest);
}

} // namespace

// Pixels as grey-alpha pairs (both the coverage), so a page samples as
// premultiplied white; a page that takes a colour glyph turns to
// premultiplied RGBA, its coverage white. Uploaded when changed. A page's
// pixels and the driver's copy of them are mapped apart from the heap: pages
// come and go as spare atlases are let go, and the holes they left in the
// heap would fill with small blocks and stay.
struct FontAtlas::Page {
    std::vector<uint8_t> pixels;
    int channels = 2;
    Texture2D* texture = nullptr;
    // The GL context generation of the last upload; a different one now means the texture's
    // contents went with the old context.
    unsigned int generation = 0;
    bool changed = true;

    ~Page() {
        if (texture) texture->release();
    }

    void turnToColour() {
        if (channels == 4) return;
        const platform::LargeBlocksMappedApart apart;
        std::vector<uint8_t> rgba(pixels.size() * 2);
        // Both bytes of a pair are equal, so the first is enough: coverage 90 becomes 90, 90, 90,
        // 90. Pixels keep their positions, so rectangles already handed out still hold.
        for (size_t i = 0; i < pixels.size() / 2; ++i)
            std::fill_n(rgba.begin() + static_cast<ptrdiff_t>(i) * 4, 4, pixels[i * 2]);
        pixels = std::move(rgba);
        channels = 4;
    }

    // One pixel of a glyph's picture, as premultiplied RGBA or coverage.
    void put(size_t at, const uint8_t* source, bool coloured) {
        // The position counts pixels, not bytes. A coloured source writes four bytes, so the page
        // must have been through turnToColour before.
        uint8_t* target = &pixels[at * channels];
        if (coloured) std::copy(source, source + 4, target);
        else std::fill_n(target, channels, *source);
    }
};

uint64_t FontAtlas::glyphsRasterised() { return rasterisedCount.load(); }

FontAtlas* FontAtlas::create(const FontFile& file, int pixelSize, int outline, int blur) {
    auto* atlas = new FontAtlas();
    if (atlas->init(file, pixelSize, outline, blur)) return atlas;
    atlas->release();
    return nullptr;
}

FontAtlas::~FontAtlas() {
    FreeTypeLibrary::closeFace(face_);
    for (auto& entry : fallbackFaces_) FreeTypeLibrary::closeFace(entry.second);
}

bool FontAtlas::init(const FontFile& file, int pixelSize, int outline, int blur) {
    const int largest = pageSideWithinLimit();
    outline_ = std::clamp(outline, 0, largest / 8);
    blur_ = std::clamp(blur, 0, largest / 8);
    // The outline, blur and padding count on both sides of the glyph: outline 2 and blur 3 add 2 *
    // (2 + 3 + 1) = 12 pixels to a cell.
    const int border = 2 * (outline_ + blur_ + padding);
    pixelSize_ = std::clamp(pixelSize, 1, largest / 2 - border);
    if (pixelSize_ != pixelSize) log("FontAtlas: font size %d clamped to %d", pixelSize, pixelSize_);
    pageSize_ = pageSideFor(pixelSize_ + border, largest);
    file_ = file;
    face_ = FreeTypeLibrary::openFace(file, pixelSize_);
    if (!face_) return false;
    // FreeType gives metrics in 64ths of a pixel, and for a fixed-size strike they describe the
    // strike: one of 96 pixels used at size 24 is scaled by 0.25.
    const float strike = FreeTypeLibrary::strikeScale(face_, pixelSize_);
    ascender_ = static_cast<float>(face_->size->metrics.ascender) / 64.0f * strike;
    lineHeight_ = static_cast<float>(face_->size->metrics.height) / 64.0f * strike;
    return true;
}

bool FontAtlas::glyphFor(char32_t character, GlyphInfo* glyph) {
    const auto known = glyphs_.find(character);
    if (known != glyphs_.end()) {
        *glyph = known->second;
        return true;
    }
    // A failure is remembered, so a character without a glyph costs the font lookups once, not on
    // each draw of the text.
    if (missing_.count(character)) return false;
    if (!rasterise(character, glyph)) {
        missing_[character] = true;
        return false;
    }
    glyphs_[character] = *glyph;
    return true;
}

FT_Face FontAtlas::fallbackFace(char32_t character) {
    FontFile file;
    // The main face has already failed for this character, so being offered the same face again is
    // no help.
    if (!FontLocator::fallbackFor(character, &file) || file == file_) return nullptr;
    const std::string key = file.path + "#" + std::to_string(file.index);
    auto found = fallbackFaces_.find(key);
    if (found == fallbackFaces_.end())
        found = fallbackFaces_.emplace(key, FreeTypeLibrary::openFace(file, pixelSize_)).first;
    // A face that would not open stays in the map as null and is not tried again.
    return found->second;
}

bool FontAtlas::rasterise(char32_t character, GlyphInfo* glyph) {
    GlyphBitmap bitmap;
    if (!rasteriseGlyph(face_, character, pixelSize_, outline_, blur_, &bitmap)) {
        FT_Face fallback = fallbackFace(character);
        if (!fallback || !rasteriseGlyph(fallback, character, pixelSize_, outline_, blur_, &bitmap)) return false;
    }
    // Counted before placement, so a glyph that then proves too large for a page is included.
    ++rasterisedCount;
    int page = 0;
    int x = 0;
    int y = 0;
    // A blank such as a space takes no room and opens no page; it keeps page 0, an empty rectangle
    // and its advance.
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (!place(bitmap.width, bitmap.height, &page, &x, &y)) return false;
        Page& target = *pages_[static_cast<size_t>(page)];
        // Has to come before the copy, which writes four bytes a pixel for a coloured glyph.
        if (bitmap.coloured) target.turnToColour();
        for (int row = 0; row < bitmap.height; ++row)
            for (int column = 0; column < bitmap.width; ++column) {
                const size_t from = (static_cast<size_t>(row) * bitmap.width + column) * bitmap.channels();
                const size_t to = static_cast<size_t>(y + row) * pageSize_ + x + column;
                target.put(to, &bitmap.pixels[from], bitmap.coloured);
            }
        target.changed = true;
    }
    glyph->page = page;
    glyph->rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(bitmap.width),
                       static_cast<float>(bitmap.height));
    glyph->offsetX = static_cast<float>(bitmap.left);
    // Distance from the top of the line down to the picture: ascender 20 and top 15 give 5. The
    // main face's ascender serves fallback glyphs too, which puts them on the same baseline.
    glyph->offsetY = ascender_ - static_cast<float>(bitmap.top);
    glyph->advance = bitmap.advance;
    glyph->coloured = bitmap.coloured;
    return true;
}

// Shelf packing: glyphs fill a row left to right, rows go down the page, a
// full page opens the next.
bool FontAtlas::place(int width, int height, int* page, int* x, int* y) {
    if (width + padding > pageSize_ || height + padding > pageSize_) return false;
    // On a 128 page, glyphs 30 wide start at 0, 31, 62 and 93; a fifth would end at 155, so it
    // starts a new row below the tallest glyph of this one.
    if (pages_.empty() || cursorX_ + width + padding > pageSize_) {
        cursorX_ = 0;
        cursorY_ += rowHeight_;
        rowHeight_ = 0;
    }
    // Only the last page is filled; room left on earlier pages is not revisited.
    if (pages_.empty() || cursorY_ + height + padding > pageSize_) {
        auto fresh = std::make_unique<Page>();
        const platform::LargeBlocksMappedApart apart;
        fresh->pixels.assign(static_cast<size_t>(pageSize_) * pageSize_ * 2, 0);
        pages_.push_back(std::move(fresh));
        cursorX_ = 0;
        cursorY_ = 0;
        rowHeight_ = 0;
    }
    *page = static_cast<int>(pages_.size()) - 1;
    *x = cursorX_;
    *y = cursorY_;
    cursorX_ += width + padding;
    rowHeight_ = std::max(rowHeight_, height + padding);
    return true;
}

size_t FontAtlas::pageBytes() const {
    size_t bytes = 0;
    // A 256 page counts 131072 bytes as grey-alpha and twice that once it holds colour; the
    // textures are not counted.
    for (const auto& page : pages_) bytes += page->pixels.size();
    return bytes;
}

const uint8_t* FontAtlas::pagePixels(int page, int* channels) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    *channels = pages_[static_cast<size_t>(page)]->channels;
    // The pointer lasts until a colour glyph turns the page, which replaces the buffer.
    return pages_[static_cast<size_t>(page)]->pixels.data();
}

Texture2D* FontAtlas::pageTexture(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size()) || !GL::isContextAvailable()) return nullptr;
    Page& target = *pages_[static_cast<size_t>(page)];
    // After a context change the page is uploaded again from the pixels kept in memory, so no
    // glyph has to be redrawn.
    if (target.texture && target.generation != GL::contextGeneration()) target.changed = true;
    if (!target.changed) return target.texture;
    if (!target.texture) target.texture = new Texture2D();
    const Size size(static_cast<float>(pageSize_), static_cast<float>(pageSize_));
    const auto format = target.channels == 4 ? Texture2D::PixelFormat::RGBA8888 : Texture2D::PixelFormat::AI88;
    const platform::LargeBlocksMappedApart apart; // the driver's copy
    // On failure the page stays marked as changed, and the next call tries the upload again.
    if (!target.texture->initWithData(target.pixels.data(), target.pixels.size(), format, pageSize_, pageSize_, size))
        return nullptr;
    target.texture->setPremultipliedAlpha(true);
    target.generation = GL::contextGeneration();
    target.changed = false;
    return target.texture;
}

} // namespace cocos2d
