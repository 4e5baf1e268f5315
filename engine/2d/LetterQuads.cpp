/*
 * Turns the letters of a laid-out text into textured quads and queues them for the renderer, one
 * command for each batch that has any. draw compares the wanted look with the one last built and
 * calls build on a difference; build empties the batches into a store of spare vectors and lets
 * appendPass fill new ones, pass by pass. The last pass matters most: its source is the one the
 * layout's glyphs are used from directly, and it settles the blending. The batches point at their
 * sources without holding them; the look kept in built_ does that.
 */
#include "2d/LetterQuads.h"

#include "base/Log.h"
#include "fonts/GlyphSource.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <cmath>

namespace cocos2d {

namespace {

// The colour scaled by the node's displayed colour and opacity, its
// channels premultiplied when the page is.
Color4B tinted(const Color4B& color, const Color3B& displayed, uint8_t opacity, bool premultiply) {
    // With colour alpha 128 and opacity 128, alpha is about 0.252: the vertex alpha becomes 64,
    // and a full red channel becomes 64 when premultiplied but stays 255 otherwise.
    const float alpha = static_cast<float>(color.a) * static_cast<float>(opacity) / (255.0f * 255.0f);
    const float scale = premultiply ? alpha : 1.0f;
    auto channel = [scale](uint8_t value, uint8_t node) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(value) * static_cast<float>(node) / 255.0f * scale));
    };
    return Color4B(channel(color.r, displayed.r), channel(color.g, displayed.g), channel(color.b, displayed.b),
                   static_cast<uint8_t>(std::lround(alpha * 255.0f)));
}

// Page rows count downwards, so the rect's smaller y goes to the quad's upper corners: on a page
// 64 high, a rect at y 16 of height 8 gives top 0.25 and bottom 0.375. The texture must not be
// null.
V3F_C4B_T2F_Quad quadFor(const Rect& place, const Rect& pixels, Texture2D* texture, const Color4B& color) {
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    const float left = pixels.origin.x / wide;
    const float right = (pixels.origin.x + pixels.size.width) / wide;
    const float top = pixels.origin.y / high;
    const float bottom = (pixels.origin.y + pixels.size.height) / high;
    V3F_C4B_T2F_Quad quad;
    quad.bl = {Vec3(place.getMinX(), place.getMinY(), 0), color, {left, bottom}};
    quad.br = {Vec3(place.getMaxX(), place.getMinY(), 0), color, {right, bottom}};
    quad.tl = {Vec3(place.getMinX(), place.getMaxY(), 0), color, {left, top}};
    quad.tr = {Vec3(place.getMaxX(), place.getMaxY(), 0), color, {right, top}};
    return quad;
}

} // namespace

// Four vertices make one quad.
const unsigned int LetterQuads::maxQuadsPerDraw = Renderer::VBO_SIZE / 4;

// Sources are compared by identity, not by content. The RefPtrs in built_ keep the old sources
// alive, so a new source cannot turn up at an old one's address and pass for it.
bool LetterQuads::Pass::operator==(const Pass& other) const {
    return source.get() == other.source.get() && color == other.color && offset == other.offset &&
           outline == other.outline && colourSource.get() == other.colourSource.get();
}

bool LetterQuads::Look::operator==(const Look& other) const {
    return passes == other.passes && displayedColor == other.displayedColor &&
           displayedOpacity == other.displayedOpacity && contextGeneration == other.contextGeneration;
}

void LetterQuads::layoutChanged() {
    stale_ = true;
    overflowReported_ = false;
}

void LetterQuads::draw(Renderer* renderer, const Mat4& transform, float globalZOrder, const TextLayoutResult& layout,
                       const std::map<int, Sprite*>& apart, const Look& look) {
    // The passes.back() calls further on need at least one pass.
    if (look.passes.empty()) return;
    if (stale_ || !(look == built_)) build(layout, apart, look);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    const BlendFunc blend = look.passes.back().source->premultiplied() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Batches stand in pass order, so at one globalZOrder the text's own letters are queued after
    // its shadow and outline.
    for (const Batch& batch : batches_) {
        Texture2D* texture = batch.source->pageTexture(batch.page); // a page with new glyphs goes up again
        if (!texture || !texture->getName() || batch.quads.empty()) continue;
        command_.init(globalZOrder, texture->getName(), state, blend, batch.quads.data(),
                      static_cast<unsigned int>(batch.quads.size()), transform);
        renderer->addCommand(&command_);
    }
}

// Moving the vectors keeps their capacity. Since batchFor takes from spare_ before it makes a new
// vector, the store doesn't grow with the number of builds.
void LetterQuads::retireBatches() {
    for (Batch& batch : batches_) spare_.push_back(std::move(batch.quads));
    batches_.clear();
}

void LetterQuads::build(const TextLayoutResult& layout, const std::map<int, Sprite*>& apart, const Look& look) {
    retireBatches();
    size_t dropped = 0;
    for (const Pass& pass : look.passes) dropped += appendPass(layout, apart, look, pass);
    built_ = look;
    stale_ = false;
    // The count adds up over the passes: ten letters too many in both a shadow and the text count
    // as twenty. A rebuild for a new colour stays quiet, as only layoutChanged clears the flag.
    if (dropped > 0 && !overflowReported_) {
        overflowReported_ = true;
        log("Label: %zu letter pictures are more than one draw of a page takes (%u); they are not drawn", dropped,
            maxQuadsPerDraw);
    }
}

// The pass's batch for a source's page (the pass's batches start at
// `firstOfPass`), made when the pass has none yet, with quads kept from
// earlier builds.
LetterQuads::Batch& LetterQuads::batchFor(GlyphSource* source, int page, size_t firstOfPass) {
    // Starting at the pass's own first batch keeps two passes with the same source apart;
    // otherwise they would share one batch and its limit of quads.
    for (size_t i = firstOfPass; i < batches_.size(); ++i)
        if (batches_[i].source == source && batches_[i].page == page) return batches_[i];
    Quads quads;
    if (!spare_.empty()) {
        quads = std::move(spare_.back());
        spare_.pop_back();
        quads.clear();
    }
    // The reference returned holds only until the next batch is added, as the vector may move;
    // appendPass therefore asks again for each letter.
    batches_.push_back(Batch{source, page, source->pageTexture(page), std::move(quads)});
    return batches_.back();
}

// The letters of one pass, page by page; returns how many did not fit.
size_t LetterQuads::appendPass(const TextLayoutResult& layout, const std::map<int, Sprite*>& apart, const Look& look,
                               const Pass& pass) {
    GlyphSource* main = look.passes.back().source.get();
    // Colour glyphs (emoji) keep their own colours in the text's own pass;
    // only the opacity reaches them.
    const bool textPass = &pass == &look.passes.back();
    const size_t firstOfPass = batches_.size();
    size_t dropped = 0;
    for (size_t i = 0; i < layout.letters.size(); ++i) {
        const PlacedLetter& letter = layout.letters[i];
        // `apart` is keyed by the letter's index in the layout.
        if (!letter.hasGlyph || apart.count(static_cast<int>(i))) continue;
        if (pass.outline && letter.glyph.coloured) continue;
        GlyphSource* source = letter.glyph.coloured && pass.colourSource ? pass.colourSource.get() : pass.source.get();
        PlacedLetter drawn = letter;
        // The layout's glyph fits the main source only. Another source is asked by character for
        // its own rect and page, and a letter it lacks is left out of this pass alone.
        if (source != main && !source->glyphFor(letter.character, &drawn.glyph)) continue;
        // Checked before batchFor, so a glyph without a picture makes no batch.
        if (drawn.glyph.rect.size.width <= 0.0f || drawn.glyph.rect.size.height <= 0.0f) continue;
        Batch& batch = batchFor(source, drawn.glyph.page, firstOfPass);
        if (!batch.texture || !batch.texture->getName()) continue;
        if (batch.quads.size() >= maxQuadsPerDraw) {
            ++dropped;
            continue;
        }
        // Taken from the copy, so the place goes by the glyph of the source drawn from.
        Rect place = drawn.quadRect();
        place.origin += pass.offset;
        const bool keepsColours = textPass && drawn.glyph.coloured;
        batch.quads.push_back(quadFor(place, drawn.glyph.rect, batch.texture, letterColour(source, pass, look, keepsColours)));
    }
    return dropped;
}

// A letter's vertex colour: the pass's colour where the source's glyphs take
// a tint, else white at the pass's alpha (own colours), through the node's
// displayed colour unless the letter keeps its own colours.
Color4B LetterQuads::letterColour(GlyphSource* source, const Pass& pass, const Look& look, bool keepsColours) {
    // At pass alpha 255 and opacity 128, a premultiplied source gives 128 in all four channels,
    // whatever the node's colour.
    if (keepsColours)
        return tinted(Color4B(255, 255, 255, pass.color.a), Color3B::WHITE, look.displayedOpacity,
                      source->premultiplied());
    return tinted(source->tintable() ? pass.color : Color4B(255, 255, 255, pass.color.a), look.displayedColor,
                  look.displayedOpacity, source->premultiplied());
}

} // namespace cocos2d
