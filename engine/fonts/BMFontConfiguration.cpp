/*
 * Loads a bitmap font in stages, then answers lookups from the result. init() reads the file,
 * hands its bytes to parseBMFont(), retains one texture for each page name, and last shifts the
 * glyph rectangles and checks them. textures_ runs parallel to data_.pages, so a glyph's page
 * number indexes both. create() gives out an object only after init() has succeeded, which is why
 * the lookups do not check the data again.
 */
#include "fonts/BMFontConfiguration.h"

#include "app/Director.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

namespace cocos2d {

BMFontConfiguration* BMFontConfiguration::create(const std::string& file, const Vec2& imageOffset) {
    auto* font = new BMFontConfiguration();
    if (font->init(file, imageOffset)) return font;
    font->release();
    return nullptr;
}

// Also covers an init() that stopped halfway: textures_ holds just the pages retained so far, so
// nothing is released that was not retained.
BMFontConfiguration::~BMFontConfiguration() {
    for (Texture2D* texture : textures_) texture->release();
}

bool BMFontConfiguration::init(const std::string& file, const Vec2& imageOffset) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    Data bytes;
    FileReadFailure failure;
    std::string error;
    // A name that does not resolve is still tried as given, so that the read itself supplies the
    // reason to log.
    if (!files->readDataFromFile(path.empty() ? file : path, &bytes, &failure)) {
        error = failure.missing ? "no such file" : failure.message();
    } else if (bytes.isNull()) {
        error = "the file is empty";
    }
    if (!error.empty() || !parseBMFont(bytes.getBytes(), bytes.getSize(), &data_, &error)) {
        log("BMFont: \"%s\" not read: %s", file.c_str(), error.c_str());
        return false;
    }
    for (const std::string& page : data_.pages) {
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(files->fullPathFromRelativeFile(page, path));
        if (!texture) {
            log("BMFont: \"%s\" has no page image \"%s\"", file.c_str(), page.c_str());
            return false;
        }
        texture->retain();
        textures_.push_back(texture);
    }
    for (auto& entry : data_.glyphs) {
        Rect& rect = entry.second.rect;
        // The shift comes before the check, so the bounds apply to the final place: x 5 with an
        // offset of 10 is tested as 15. It changes data_ in place, so running it twice would shift
        // twice.
        rect.origin += imageOffset;
        // The index needs no check here, because parseBMFont() has refused glyphs whose page is
        // not below the number of pages.
        const Texture2D* texture = textures_[static_cast<size_t>(entry.second.page)];
        if (rect.getMinX() < 0 || rect.getMinY() < 0 || rect.getMaxX() > texture->getPixelsWide() ||
            rect.getMaxY() > texture->getPixelsHigh()) {
            log("BMFont: \"%s\" places character %u outside its page", file.c_str(), static_cast<unsigned>(entry.first));
            return false;
        }
    }
    return true;
}

bool BMFontConfiguration::glyphFor(char32_t character, GlyphInfo* glyph) {
    const auto found = data_.glyphs.find(character);
    if (found == data_.glyphs.end()) return false;
    glyph->page = found->second.page;
    glyph->rect = found->second.rect;
    glyph->offsetX = static_cast<float>(found->second.xOffset);
    glyph->offsetY = static_cast<float>(found->second.yOffset);
    glyph->advance = static_cast<float>(found->second.xAdvance);
    return true;
}

// The order of the pair matters: (A, V) and (V, A) are separate entries. A pair the font does not
// list gets no adjustment.
float BMFontConfiguration::kerning(char32_t left, char32_t right) const {
    const auto found = data_.kerning.find({left, right});
    return found == data_.kerning.end() ? 0.0f : static_cast<float>(found->second);
}

Texture2D* BMFontConfiguration::pageTexture(int page) {
    return page >= 0 && static_cast<size_t>(page) < textures_.size() ? textures_[static_cast<size_t>(page)] : nullptr;
}

bool BMFontConfiguration::premultiplied() const { return textures_.empty() || textures_[0]->hasPremultipliedAlpha(); }

} // namespace cocos2d
