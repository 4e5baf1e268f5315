#pragma once

#include "base/RefPtr.h"
#include "base/Types.h"
#include "fonts/TextLayout.h"
#include "math/Mat4.h"
#include "renderer/QuadCommand.h"

#include <map>
#include <vector>

namespace cocos2d {

class GlyphSource;
class Renderer;
class Sprite;
class Texture2D;

// The quads a label draws its letters with, kept from frame to frame: they
// are made again only when the layout changes or what they look like does
// (the passes' glyph sources, colours and offsets, the node's displayed
// colour and opacity, the GL context). Each pass draws the letters of one
// page in one command, which holds at most what one draw takes; a text with
// more letters on a page is drawn as far as that and says so once a layout.
// The renderer copies what a command draws as it is queued, so a rebuild
// takes the quads of the last build for its own at once, whether their
// draws have been rendered yet or not.
class LetterQuads {
public:
    // One drawing of the letters: the shadow, glow, outline or the text
    // itself, from its glyph source (the last pass is the text's own).
    // Colour glyphs (emoji) have no outline: an outline pass leaves them out,
    // and a pass whose glyphs carry the outline (a shadow of outlined text)
    // takes theirs from `colourSource`, the same font without it.
    struct Pass {
        RefPtr<GlyphSource> source;
        Color4B color;
        Vec2 offset;
        bool outline = false;
        RefPtr<GlyphSource> colourSource; // null: colour glyphs come from `source`
        bool operator==(const Pass& other) const;
    };
    struct Look {
        std::vector<Pass> passes;
        Color3B displayedColor;
        uint8_t displayedOpacity = 255;
        unsigned int contextGeneration = 0;
        bool operator==(const Look& other) const;
    };

    // Letters one command holds at most.
    static const unsigned int maxQuadsPerDraw;

    // A new layout: the quads are made again at the next draw.
    void layoutChanged();
    // Letters drawn apart (as sprites) changed: the same.
    void lettersChanged() { stale_ = true; }

    // Adds a command for each page of each pass; letters that stand in
    // `apart` are left out.
    void draw(Renderer* renderer, const Mat4& transform, float globalZOrder, const TextLayoutResult& layout,
              const std::map<int, Sprite*>& apart, const Look& look);

private:
    using Quads = std::vector<V3F_C4B_T2F_Quad>;
    // The letters of one pass on one page; no texture, nothing drawn.
    struct Batch {
        GlyphSource* source = nullptr;
        int page = 0;
        Texture2D* texture = nullptr;
        Quads quads;
    };

    void build(const TextLayoutResult& layout, const std::map<int, Sprite*>& apart, const Look& look);
    size_t appendPass(const TextLayoutResult& layout, const std::map<int, Sprite*>& apart, const Look& look,
                      const Pass& pass);
    Batch& batchFor(GlyphSource* source, int page, size_t firstOfPass);
    static Color4B letterColour(GlyphSource* source, const Pass& pass, const Look& look, bool keepsColours);
    void retireBatches();

    std::vector<Batch> batches_;
    // Quads of earlier builds, kept for the batches of the next (their room stays).
    std::vector<Quads> spare_;
    QuadCommand command_;
    Look built_;
    bool stale_ = true;
    bool overflowReported_ = false;
};

} // namespace cocos2d
