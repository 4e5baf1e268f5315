#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

namespace cocos2d {

class Texture2D;

// Where one character's picture lies and how it sits on its line: the
// rectangle on a page (pixels, origin top left), the distance from the pen
// to the picture's left edge, from the line's top to the picture's top, and
// how far the pen moves on. A coloured picture (a colour emoji) carries its
// own colours: the text's colour does not tint it, its opacity does.
struct GlyphInfo {
    int page = 0;
    Rect rect;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float advance = 0.0f;
    bool coloured = false;
};

// A font as a label lays it out: pictures of characters on page textures,
// one line height, kerning between pairs.
class GlyphSource : public Ref {
public:
    // False when the font has no glyph for the character.
    virtual bool glyphFor(char32_t character, GlyphInfo* glyph) = 0;
    virtual float lineHeight() const = 0;
    // How far below a line's top its baseline lies (a picture font without
    // one: the line's bottom).
    virtual float baselineFromTop() const { return lineHeight(); }
    virtual float kerning(char32_t, char32_t) const { return 0.0f; }
    // The texture of a page, uploaded first when its pixels changed; null
    // when there is no GL context.
    virtual Texture2D* pageTexture(int page) = 0;
    // Whether the pages' colours carry premultiplied alpha.
    virtual bool premultiplied() const { return true; }
    // Whether the pictures are coverage only (white), drawn in the text colour.
    virtual bool tintable() const { return true; }
};

} // namespace cocos2d
