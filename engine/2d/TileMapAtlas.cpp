/*
 * Draws a map whose cells are the pixels of a Targa image, the red value being the tile number.
 * Loading counts the cells that are not 0 to size the atlas, and updateAtlasValues makes one quad
 * for each of them. setTile only swaps one such number for another, so the count the atlas was
 * sized for holds. After releaseMap the quads stay as last built, but cells can no longer be read
 * or changed.
 */
#include "2d/TileMapAtlas.h"

#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"

#include <cmath>
#include <utility>

namespace cocos2d {

TileMapAtlas* TileMapAtlas::create(const std::string& tile, const std::string& mapFile, int tileWidth,
                                   int tileHeight) {
    auto* node = new TileMapAtlas();
    return autoreleasedIf(node, node->initWithTileFile(tile, mapFile, tileWidth, tileHeight));
}

// The tile picture comes first: a tile larger than the picture, or of no
// size, is refused before anything is reckoned with it or the map is read.
bool TileMapAtlas::initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth,
                                    int tileHeight) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(tile);
    if (!texture) {
        log("TileMapAtlas: no texture from \"%s\"", tile.c_str());
        return false;
    }
    if (tileWidth <= 0 || tileHeight <= 0 || tileWidth > texture->getPixelsWide() ||
        tileHeight > texture->getPixelsHigh()) {
        log("TileMapAtlas: tiles of %dx%d refused (the tile picture is %dx%d)", tileWidth, tileHeight,
            texture->getPixelsWide(), texture->getPixelsHigh());
        return false;
    }
    // Room for four bytes a pixel at the largest map size, plus 1024 bytes for the rest of the
    // file; a longer file is refused before decoding.
    constexpr std::size_t largestMap = TgaImage::maxPixels * 4 + 1024;
    std::string data;
    if (!FileUtils::getInstance()->readTextOrLog(mapFile, &data, "TileMapAtlas: the map", largestMap)) return false;
    std::optional<TgaImage> map = TgaImage::decode(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    if (!map) {
        log("TileMapAtlas: cannot read the map \"%s\"", mapFile.c_str());
        return false;
    }
    // Stored before the base class is set up, so that an updateAtlasValues run from there finds
    // the map and tile size.
    map_ = std::move(map);
    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    int items = 0;
    // Each comparison adds 0 or 1, giving exactly the number of quads updateAtlasValues will
    // append.
    for (const Color3B& pixel : map_->pixels) items += pixel.r != 0;
    if (!AtlasNode::initWithTexture(texture, tileWidth, tileHeight, items)) return false;
    setContentSize(Size(float(map_->width) * float(tileWidth), float(map_->height) * float(tileHeight)));
    return true;
}

long TileMapAtlas::indexAt(const Vec2& position) const {
    if (!map_) return -1;
    // Rounding down, not towards zero, puts -0.5 in cell -1, which is refused, instead of in cell
    // 0.
    const float x = std::floor(position.x), y = std::floor(position.y);
    // Written as a negated test so that NaN, which fails each comparison, is refused too, before
    // the casts below.
    if (!(x >= 0 && y >= 0 && x < map_->width && y < map_->height)) return -1;
    // Cells run row by row: on a map 10 wide, position (3.5, 2) is 3 + 2 * 10 = 23.
    return static_cast<long>(x) + static_cast<long>(y) * map_->width;
}

Color3B TileMapAtlas::getTileAt(const Vec2& position) const {
    const long index = indexAt(position);
    return index < 0 ? Color3B::BLACK : map_->pixels[static_cast<size_t>(index)];
}

void TileMapAtlas::setTile(const Color3B& tile, const Vec2& position) {
    const long index = indexAt(position);
    if (index < 0) return;
    Color3B& pixel = map_->pixels[static_cast<size_t>(index)];
    // An empty cell has no quad, so filling or emptying one would change the number of quads.
    if (pixel.r == 0 || tile.r == 0) {
        log("TileMapAtlas: a tile of value 0 cannot be set or made");
        return;
    }
    pixel = tile;
    updateAtlasValues();
}

// One quad per tile that is not 0, its picture the tile of that number
// counted along the atlas's rows from the top left.
void TileMapAtlas::updateAtlasValues() {
    TextureAtlas* atlas = getTextureAtlas();
    Texture2D* texture = getTexture();
    if (!atlas || !texture || !map_ || getItemsPerRow() <= 0) return;
    // Quads are appended below, so the old ones must go first.
    atlas->removeAllQuads();
    const float wide = float(texture->getPixelsWide()), high = float(texture->getPixelsHigh());
    const float w = float(tileWidth_), h = float(tileHeight_);
    for (int y = 0; y < map_->height; ++y) {
        for (int x = 0; x < map_->width; ++x) {
            const uint8_t value = map_->pixels[size_t(x) + size_t(y) * map_->width].r;
            if (value == 0) continue;
            // With 16-pixel tiles in a 64 by 64 picture, 4 a row, tile 5 is in column 1 and row 1,
            // so left and top are both 0.25.
            const float left = float(value % getItemsPerRow()) * w / wide;
            const float top = float(value / getItemsPerRow()) * h / high;
            const float right = left + w / wide, bottom = top + h / high;
            V3F_C4B_T2F_Quad quad;
            // Texture rows count downwards but node positions upwards, so the lower corners take
            // the larger texture coordinate.
            quad.bl = {Vec3(x * w, y * h, 0), Color4B::WHITE, {left, bottom}};
            quad.br = {Vec3((x + 1) * w, y * h, 0), Color4B::WHITE, {right, bottom}};
            quad.tl = {Vec3(x * w, (y + 1) * h, 0), Color4B::WHITE, {left, top}};
            quad.tr = {Vec3((x + 1) * w, (y + 1) * h, 0), Color4B::WHITE, {right, top}};
            // Writing at the index equal to the present total adds a quad at the end.
            atlas->updateQuad(quad, atlas->getTotalQuads());
        }
    }
    setQuadsToDraw(atlas->getTotalQuads());
}

} // namespace cocos2d
