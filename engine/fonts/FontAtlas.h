#pragma once

#include "fonts/FontLocator.h"
#include "fonts/GlyphSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace cocos2d {

// The glyphs of one face at one pixel size, outline and blur, drawn by
// FreeType on first use into shared pages of coverage (and of colour, for
// colour glyphs). A character the face lacks comes from fontconfig's
// fallback face for it, at the same size.
class FontAtlas : public GlyphSource {
public:
    // Pages are square, a power of two wide that holds a row of
    // glyphsPerRow glyphs at their size, this many pixels a side at least and
    // at most (less when the GL limit is lower).
    static constexpr int largestPage = 1024;
    static constexpr int smallestPage = 128;
    static constexpr int glyphsPerRow = 8;

    static FontAtlas* create(const FontFile& file, int pixelSize, int outline, int blur);
    ~FontAtlas() override;

    bool glyphFor(char32_t character, GlyphInfo* glyph) override;
    float lineHeight() const override { return lineHeight_; }
    float ascender() const { return ascender_; }
    float baselineFromTop() const override { return ascender_; }
    Texture2D* pageTexture(int page) override;
    int pixelSize() const { return pixelSize_; }
    // The pixels of a page (row 0 on top), a square of pageSide() pixels:
    // grey-alpha pairs of coverage (2 channels) or, once the page holds a
    // colour glyph, premultiplied RGBA with coverage as white (4); null for
    // a page that does not exist.
    const uint8_t* pagePixels(int page, int* channels) const;
    int pageSide() const { return pageSize_; }
    // The bytes of the pages' pixels.
    size_t pageBytes() const;

    // Glyphs drawn by every atlas since the process started.
    static uint64_t glyphsRasterised();

private:
    struct Page;

    FontAtlas() = default;
    bool init(const FontFile& file, int pixelSize, int outline, int blur);
    bool rasterise(char32_t character, GlyphInfo* glyph);
    FT_Face fallbackFace(char32_t character);
    bool place(int width, int height, int* page, int* x, int* y);

    FontFile file_;
    FT_Face face_ = nullptr;
    std::map<std::string, FT_Face> fallbackFaces_;
    int pixelSize_ = 0;
    int outline_ = 0;
    int blur_ = 0;
    int pageSize_ = 0;
    float lineHeight_ = 0.0f;
    float ascender_ = 0.0f;
    std::map<char32_t, GlyphInfo> glyphs_;
    std::map<char32_t, bool> missing_;
    std::vector<std::unique_ptr<Page>> pages_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    int rowHeight_ = 0;
};

} // namespace cocos2d
