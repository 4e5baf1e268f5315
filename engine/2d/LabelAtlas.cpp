/*
 * Shows a string as a row of equal cells cut from one texture, one quad per character. The
 * initWithString overloads lead into one another, from description file to image to texture, and
 * the texture one checks the cells and stores what the quads are built from. updateAtlasValues
 * then rebuilds the whole row from the stored text, on setString and from draw when the displayed
 * colour or opacity has changed. Positions and texture coordinates are both counted in texture
 * pixels.
 */
#include "2d/LabelAtlas.h"

#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "base/UTF8.h"
#include "fonts/CharMapGlyphs.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"

namespace cocos2d {

LabelAtlas* LabelAtlas::create() { return autoreleasedIf(new LabelAtlas(), true); }

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    auto* label = new LabelAtlas();
    return autoreleasedIf(label, label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar));
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& fntFile) {
    auto* label = new LabelAtlas();
    return autoreleasedIf(label, label->initWithString(text, fntFile));
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(charMapFile);
    // A missing image is only logged here; the null texture goes on to the overload below, which
    // refuses it.
    if (!texture) log("LabelAtlas: no image \"%s\"", charMapFile.c_str());
    return initWithString(text, texture, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                int startChar) {
    // A cell has to be positive and fit in the texture, which gives updateAtlasValues at least one
    // column and one row and no division by zero.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || itemWidth > texture->getPixelsWide() ||
        itemHeight > texture->getPixelsHigh()) {
        log("LabelAtlas: cells of %dx%d refused", itemWidth, itemHeight);
        return false;
    }
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_ = text;
    // The capacity is counted in characters, not bytes: a two-byte UTF-8 character needs one quad.
    // The cell size and text are stored first, so a rebuild finds them from here on.
    return initWithTexture(texture, itemWidth, itemHeight, static_cast<int>(utf8ToUtf32(text).size()));
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& fntFile) {
    CharMapDescription description;
    // An unreadable description ends here with the label unchanged.
    if (!readCharMapDescription(fntFile, &description)) return false;
    return initWithString(text, description.image, description.itemWidth, description.itemHeight,
                          description.startChar);
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    updateAtlasValues();
}

// One quad per character, side by side from the origin; a character outside
// the map keeps its place and draws nothing.
void LabelAtlas::updateAtlasValues() {
    TextureAtlas* atlas = getTextureAtlas();
    Texture2D* texture = getTexture();
    // A label that has no texture or cell size yet keeps the text given to setString and builds no
    // quads.
    if (!atlas || !texture || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    const std::u32string characters = utf8ToUtf32(text_);
    // Whole cells only: a texture 100 wide with cells of 30 has 3 columns, and the last 10 pixels
    // belong to none.
    const int columns = texture->getPixelsWide() / itemWidth_;
    const long cells = static_cast<long>(columns) * (texture->getPixelsHigh() / itemHeight_);
    // The atlas grows for longer text and is not shrunk for shorter.
    if (static_cast<ssize_t>(characters.size()) > atlas->getCapacity()) atlas->resizeCapacity(static_cast<ssize_t>(characters.size()));
    atlas->removeAllQuads();
    // Remembered so that draw can tell when the colours written into the quads are out of date.
    quadsColor_ = getDisplayedColor();
    quadsOpacity_ = getDisplayedOpacity();
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const float alpha = quadsOpacity_ / 255.0f;
    // A premultiplied texture needs colours scaled by the opacity too: red 200 at opacity 128 is
    // written as 100. Otherwise the colour goes in whole, and the opacity is in the alpha alone.
    const float scale = premultiplied ? alpha : 1.0f;
    const Color4B color(static_cast<uint8_t>(quadsColor_.r * scale), static_cast<uint8_t>(quadsColor_.g * scale),
                        static_cast<uint8_t>(quadsColor_.b * scale), quadsOpacity_);
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    for (size_t i = 0; i < characters.size(); ++i) {
        // With a start character of 32, "A" (65) is cell 33; in a map of 16 columns that is column
        // 1 of row 2, both counted from 0.
        const long cell = static_cast<long>(characters[i]) - startChar_;
        V3F_C4B_T2F_Quad quad;
        const float left = static_cast<float>(i) * static_cast<float>(itemWidth_);
        const float right = left + static_cast<float>(itemWidth_);
        const float top = static_cast<float>(itemHeight_);
        if (cell >= 0 && cell < cells) {
            const float u0 = static_cast<float>(cell % columns * itemWidth_) / wide;
            const float v0 = static_cast<float>(cell / columns * itemHeight_) / high;
            const float u1 = u0 + static_cast<float>(itemWidth_) / wide;
            const float v1 = v0 + static_cast<float>(itemHeight_) / high;
            // Rows are counted from the top of the image while y goes up, so the lower corners
            // take the larger v.
            quad.bl = {Vec3(left, 0, 0), color, {u0, v1}};
            quad.br = {Vec3(right, 0, 0), color, {u1, v1}};
            quad.tl = {Vec3(left, top, 0), color, {u0, v0}};
            quad.tr = {Vec3(right, top, 0), color, {u1, v0}};
        }
        atlas->updateQuad(quad, static_cast<ssize_t>(i));
    }
    setQuadsToDraw(static_cast<ssize_t>(characters.size()));
    // Every character counts, drawn or not: 5 characters in cells 12 wide make 60.
    setContentSize(Size(static_cast<float>(characters.size() * itemWidth_), static_cast<float>(itemHeight_)));
}

void LabelAtlas::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // The colour is part of each vertex, so a change of displayed colour or opacity means new
    // quads before the atlas is drawn.
    if (getDisplayedColor() != quadsColor_ || getDisplayedOpacity() != quadsOpacity_) updateAtlasValues();
    AtlasNode::draw(renderer, transform, flags);
}

} // namespace cocos2d
