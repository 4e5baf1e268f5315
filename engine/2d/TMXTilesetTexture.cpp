/*
 * Finds or makes the texture for a tileset. Without a colour key the picture's own cached texture
 * serves. With one, the picture is decoded, keyedPixels rewrites it as RGBA with the key colour
 * cleared, and the result is cached under a name made of path and colour, so the next tileset with
 * the same pair skips the decoding.
 */
#include "2d/TMXTilesetTexture.h"

#include "2d/TMXTilesetInfo.h"
#include "app/Director.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

#include <cstdio>
#include <vector>

namespace cocos2d {

namespace {

// The picture as 8-bit RGBA (alpha premultiplied, as decoded) with the
// opaque pixels of the key colour made transparent; empty when the
// picture's pixel format has no 8-bit channels.
std::vector<uint8_t> keyedPixels(const Image& picture, const Color3B& key) {
    const int channels = picture.getBitPerPixel() / 8;
    const size_t count = size_t(picture.getWidth()) * size_t(picture.getHeight());
    if (channels < 1 || channels > 4 || size_t(picture.getDataLen()) < count * size_t(channels)) return {};
    std::vector<uint8_t> out(count * 4);
    const uint8_t* in = picture.getData();
    for (size_t i = 0; i < count; ++i, in += channels) {
        // One or two channels mean grey, copied to red, green and blue; the second or fourth
        // channel is alpha, and without one the pixel is opaque.
        const bool colour = channels >= 3;
        const uint8_t r = in[0], g = colour ? in[1] : in[0], b = colour ? in[2] : in[0];
        const uint8_t a = channels == 2 || channels == 4 ? in[channels - 1] : 255;
        // Only opaque pixels hold their true colour: white at alpha 128 is stored as 128, 128, 128
        // and would wrongly match a grey key.
        const bool keyed = a == 255 && r == key.r && g == key.g && b == key.b;
        // The colour is cleared along with alpha, since premultiplied colour left behind would
        // still be added when blending.
        uint8_t* pixel = &out[i * 4];
        pixel[0] = keyed ? 0 : r;
        pixel[1] = keyed ? 0 : g;
        pixel[2] = keyed ? 0 : b;
        pixel[3] = keyed ? 0 : a;
    }
    return out;
}

std::string keyedTextureKey(const std::string& path, const Color3B& key) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02x%02x%02x", key.r, key.g, key.b);
    // The full path lets different spellings of one file share an entry; a file not found keeps
    // the path as given.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return (fullPath.empty() ? path : fullPath) + "#colour-key=" + colour;
}

} // namespace

Texture2D* tilesetTexture(const TMXTilesetInfo& tileset) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!tileset.colourKey) return cache->addImage(tileset.sourceImage);
    const std::string key = keyedTextureKey(tileset.sourceImage, *tileset.colourKey);
    if (Texture2D* texture = cache->getTextureForKey(key)) return texture;
    Image picture;
    if (!picture.initWithImageFile(tileset.sourceImage)) return nullptr;
    const std::vector<uint8_t> pixels = keyedPixels(picture, *tileset.colourKey);
    Image keyed;
    // The last argument says the colours are already multiplied by alpha, so they are not
    // multiplied again.
    if (pixels.empty() || !keyed.initWithRawData(pixels.data(), ssize_t(pixels.size()), picture.getWidth(),
                                                  picture.getHeight(), 8, true)) {
        log("TMX: the colour key of tileset \"%s\" cannot be applied to \"%s\"", tileset.name.c_str(),
            tileset.sourceImage.c_str());
        return nullptr;
    }
    return cache->addImage(&keyed, key);
}

} // namespace cocos2d
