/*
 * Serves glyphs from a texture divided into equal cells, where arithmetic on the character code
 * finds the cell and no table is kept. The ways to create one form a chain: a plist is read into a
 * description, its image is loaded as a texture, and create() checks the cell size and works out
 * the grid. glyphFor() relies on the column and cell counts fixed there.
 */
#include "fonts/CharMapGlyphs.h"

#include "app/Director.h"
#include "base/Log.h"
#include "base/ValueLookup.h"
#include "files/FileUtils.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

namespace cocos2d {

CharMapGlyphs* CharMapGlyphs::create(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    // Also catches the null texture that createWithFile() passes on after a failed load. A cell no
    // larger than the texture means at least one column and one row, so glyphFor() cannot divide
    // by zero.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || itemWidth > texture->getPixelsWide() ||
        itemHeight > texture->getPixelsHigh()) {
        log("CharMap: cells of %dx%d refused for a texture of %dx%d", itemWidth, itemHeight,
            texture ? texture->getPixelsWide() : 0, texture ? texture->getPixelsHigh() : 0);
        return nullptr;
    }
    auto* map = new CharMapGlyphs();
    map->texture_ = texture;
    texture->retain();
    map->itemWidth_ = itemWidth;
    map->itemHeight_ = itemHeight;
    // Whole cells only: a texture of 100x64 with cells of 16x32 has 6 columns and 2 rows, so 12
    // cells, and the last 4 pixels of each row go unused.
    map->columns_ = texture->getPixelsWide() / itemWidth;
    map->cells_ = map->columns_ * (texture->getPixelsHigh() / itemHeight);
    map->startChar_ = startChar;
    return map;
}

CharMapGlyphs* CharMapGlyphs::createWithFile(const std::string& file, int itemWidth, int itemHeight, int startChar) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) log("CharMap: no image \"%s\"", file.c_str());
    return create(texture, itemWidth, itemHeight, startChar);
}

bool readCharMapDescription(const std::string& plistFile, CharMapDescription* description) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plistFile);
    // An unresolved path gives an empty map, so the check of the first key reports the failure.
    // The description is written only after all four keys are found.
    const ValueMap map = path.empty() ? ValueMap() : files->getValueMapFromFile(path);
    const char* const keys[] = {"textureFilename", "itemWidth", "itemHeight", "firstChar"};
    for (const char* key : keys) {
        if (valueAt(map, key).isNull()) {
            log("CharMap: \"%s\" has no \"%s\"", plistFile.c_str(), key);
            return false;
        }
    }
    description->image = files->fullPathFromRelativeFile(valueAt(map, "textureFilename").asString(), path);
    description->itemWidth = valueAt(map, "itemWidth").asInt();
    description->itemHeight = valueAt(map, "itemHeight").asInt();
    description->startChar = valueAt(map, "firstChar").asInt();
    return true;
}

CharMapGlyphs* CharMapGlyphs::createWithPlist(const std::string& plistFile) {
    CharMapDescription description;
    if (!readCharMapDescription(plistFile, &description)) return nullptr;
    return createWithFile(description.image, description.itemWidth, description.itemHeight, description.startChar);
}

CharMapGlyphs::~CharMapGlyphs() {
    if (texture_) texture_->release();
}

bool CharMapGlyphs::glyphFor(char32_t character, GlyphInfo* glyph) {
    // With startChar 48, 6 columns and cells of 16x32, character 55 has index 7, which is column 1
    // of row 1, at (16, 32). The subtraction is signed, so a character before the first gives a
    // negative index and is refused.
    const long index = static_cast<long>(character) - startChar_;
    if (index < 0 || index >= cells_) return false;
    const int cell = static_cast<int>(index);
    glyph->page = 0;
    glyph->rect = Rect(static_cast<float>(cell % columns_ * itemWidth_), static_cast<float>(cell / columns_ * itemHeight_),
                       static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
    glyph->offsetX = 0.0f;
    glyph->offsetY = 0.0f;
    glyph->advance = static_cast<float>(itemWidth_);
    return true;
}

bool CharMapGlyphs::premultiplied() const { return texture_->hasPremultipliedAlpha(); }

} // namespace cocos2d
