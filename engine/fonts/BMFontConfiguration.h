#pragma once

#include "fonts/BMFontParser.h"
#include "fonts/GlyphSource.h"

#include <string>
#include <vector>

namespace cocos2d {

// A bitmap font ready to draw: its file read, its page images loaded
// through the texture cache (relative to the font file) and every glyph
// checked to lie within its page, shifted by the image offset.
class BMFontConfiguration : public GlyphSource {
public:
    // Null, logged, when the file is missing or malformed, a page does not
    // load or a glyph lies outside its page.
    static BMFontConfiguration* create(const std::string& file, const Vec2& imageOffset);
    ~BMFontConfiguration() override;

    bool glyphFor(char32_t character, GlyphInfo* glyph) override;
    float lineHeight() const override { return static_cast<float>(data_.lineHeight); }
    float baselineFromTop() const override { return static_cast<float>(data_.base); }
    float kerning(char32_t left, char32_t right) const override;
    Texture2D* pageTexture(int page) override;
    bool premultiplied() const override;
    bool tintable() const override { return false; }

private:
    BMFontConfiguration() = default;
    bool init(const std::string& file, const Vec2& imageOffset);

    BMFontData data_;
    std::vector<Texture2D*> textures_;
};

} // namespace cocos2d
