/*
 * Keeps a layer's GIDs in one array and draws them as a list of textured quads, with sprites
 * standing in for the tiles that were asked for as nodes. Loading copies or moves the GIDs in, and
 * later changes go to the array and mark the quads dirty, so that the next draw rebuilds them. A
 * sprite child carries its tile's index as its tag, which is how edits find it and how the rebuild
 * knows to leave that tile out. Sprites and quads share the helpers for size, centre and sampled
 * rectangle, so a tile looks the same either way.
 */
#include "2d/TMXLayer.h"
#include "base/ValueLookup.h"

#include "2d/Sprite.h"
#include "2d/TMXDrawOrder.h"
#include "2d/TMXLayerInfo.h"
#include "2d/TMXMapInfo.h"
#include "2d/TMXSizeCheck.h"
#include "2d/TMXTilesetTexture.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <cmath>
#include <unordered_set>
#include <utility>

namespace cocos2d {

namespace {

// A corner of a quad: 0 or 1 across (left to right) and down (top to bottom).
struct Corner {
    float across;
    float down;
};

// The texture corner a displayed corner shows, after the tile's flips: the
// image is turned about its diagonal first (where the diagonal flag means
// that), then mirrored across, then down.
Corner flipped(Corner corner, uint32_t gid, bool diagonal) {
    // This maps a displayed corner back to its source, so the flips are undone in the reverse of
    // the order in which the image gets them. With the horizontal and diagonal flags, the shown
    // top-left (0,0) becomes (1,0) and then (0,1): it shows the image's bottom-left, which is a
    // quarter turn clockwise.
    if (gid & kTMXTileVerticalFlag) corner.down = 1 - corner.down;
    if (gid & kTMXTileHorizontalFlag) corner.across = 1 - corner.across;
    if (diagonal && (gid & kTMXTileDiagonalFlag)) std::swap(corner.across, corner.down);
    return corner;
}

// The clockwise turn of a tile of a hexagonal map, in degrees: 60 for the
// diagonal flag, 120 for the fourth, both together 180.
float hexagonalTurn(uint32_t gid) {
    return (gid & kTMXTileDiagonalFlag ? 60.0f : 0.0f) + (gid & kTMXTileRotated120Flag ? 120.0f : 0.0f);
}

// The part of the tile's rectangle of the texture (pixels) that its quad
// samples. A tile drawn upright or turned by quarters puts texel centres on
// pixel centres and so reads only its own texels; one turned by 60 or 120
// degrees lies slanted over the pixels, and smoothing would blend in the
// texels beside its rectangle: its quad spans the centres of its edge texels.
Rect sampledRect(const Rect& rect, float turn) {
    // The turns that reach this are 0, 60, 120 and 180, so just 60 and 120 get the inset. A 32x32
    // tile at (64,0) is then sampled from (64.5,0.5) over 31x31 pixels.
    if (std::fmod(turn, 90.0f) == 0.0f) return rect;
    return Rect(rect.origin.x + 0.5f, rect.origin.y + 0.5f, rect.size.width - 1.0f, rect.size.height - 1.0f);
}

} // namespace

TMXLayer* TMXLayer::create(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map) {
    auto* node = new TMXLayer();
    return autoreleasedIf(node, node->initWithTilesetInfo(tileset, layer, map));
}

TMXLayer* TMXLayer::createTakingTiles(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map) {
    auto* node = new TMXLayer();
    // The array is moved into a by-value parameter, so the description has lost its tiles even
    // when the initialisation then fails.
    return autoreleasedIf(node, layer && node->initWithTiles(tileset, layer, map, std::move(layer->tiles)));
}

TMXLayer::~TMXLayer() {
    if (tileset_) tileset_->release();
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map) {
    // Passing the array by value makes the copy here, and the description keeps its own tiles.
    return layer && initWithTiles(tileset, layer, map, layer->tiles);
}

bool TMXLayer::initWithTiles(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map,
                             std::vector<uint32_t> tiles) {
    if (!tileset || !map) return false;
    Texture2D* texture = tilesetTexture(*tileset);
    if (!texture) {
        log("TMXLayer: no texture from \"%s\"", tileset->sourceImage.c_str());
        return false;
    }
    if (!initWithTexture(texture, defaultCapacity)) return false;
    // A tileset whose file gave no image size takes it from the loaded texture. The size is
    // written into the tileset itself, so other holders of the same tileset see it too.
    if (tileset->imageSize.width <= 0 || tileset->imageSize.height <= 0) {
        tileset->imageSize = texture->getContentSizeInPixels();
    }
    setTileSet(tileset);
    layerName_ = layer->name;
    layerSize_ = layer->layerSize;
    tiles_ = std::move(tiles);
    properties_ = layer->getProperties();
    mapTileSize_ = map->getTileSize();
    layerOrientation_ = map->getOrientation();
    hexSideLength_ = map->getHexSideLength();
    evenColumnsLower_ = map->getStaggerIndex() == TMXStaggerIndexEven;
    renderOrder_ = map->getRenderOrder();
    setOpacity(layer->opacity);
    setVisible(layer->visible);
    // This needs the layer size, tile size, orientation and side length, so it follows their
    // assignments.
    setupTiles();
    setPosition(layer->offset);
    return true;
}

void TMXLayer::setTileSet(TMXTilesetInfo* tileset) {
    // Retaining before releasing keeps the tileset alive when it is the one already held.
    if (tileset) tileset->retain();
    if (tileset_) tileset_->release();
    tileset_ = tileset;
    quadsDirty_ = true;
}

void TMXLayer::setLayerSize(const Size& size) {
    if (tileMapSizeAccepted(size, TMXSizeUnit::tiles, "TMXLayer.setLayerSize")) layerSize_ = size;
}

void TMXLayer::setMapTileSize(const Size& size) {
    if (tileMapSizeAccepted(size, TMXSizeUnit::tilePixels, "TMXLayer.setMapTileSize")) mapTileSize_ = size;
}

Value TMXLayer::getProperty(const std::string& name) const { return valueAt(properties_, name.c_str()); }

TMXHexagonalLayout TMXLayer::hexagonalLayout() const {
    return TMXHexagonalLayout(mapTileSize_, hexSideLength_, evenColumnsLower_);
}

void TMXLayer::setupTiles() {
    // The setters for layer size, map tile size and orientation just store their values. The
    // content size follows them here, and the quads at the next draw.
    setContentSize(tileMapExtent(layerOrientation_, layerSize_, mapTileSize_, hexSideLength_));
    quadsDirty_ = true;
}

long TMXLayer::indexAt(const Vec2& position) const {
    const float x = std::floor(position.x), y = std::floor(position.y);
    // The condition is written as a negation so that NaN coordinates, for which every comparison
    // is false, are refused as well. Flooring comes first, so -0.5 becomes -1 and is outside,
    // while (2.7, 1) in a layer 10 wide gives index 12.
    if (!(x >= 0 && y >= 0 && x < layerSize_.width && y < layerSize_.height)) return -1;
    const long index = static_cast<long>(x) + static_cast<long>(y) * static_cast<long>(layerSize_.width);
    // The array may be shorter than the layer size says, after setLayerSize or releaseMap. This
    // bound is what makes the tile methods find nothing once the array is empty.
    return index < static_cast<long>(tiles_.size()) ? index : -1;
}

Vec2 TMXLayer::positionOfIndex(long index) const {
    // At least one column is assumed, so that a layer of width 0 does not divide by zero.
    const long columns = std::max(1L, static_cast<long>(layerSize_.width));
    return Vec2(float(index % columns), float(index / columns));
}

Vec2 TMXLayer::getPositionAt(const Vec2& position) const {
    const float x = position.x, y = position.y;
    const float w = mapTileSize_.width, h = mapTileSize_.height;
    switch (layerOrientation_) {
    case TMXOrientationIso:
        // Each step in x goes half a tile right and down, each step in y half a tile left and
        // down. In a 4x4 map of 64x32 tiles, tile (0,0) has its corner at (96,96) and tile (3,3)
        // at (96,0).
        return Vec2(w / 2 * (layerSize_.width + x - y - 1), h / 2 * (layerSize_.height * 2 - x - y - 2));
    case TMXOrientationHex: return hexagonalLayout().cellCorner(position, layerSize_);
    // Rows count from the top but y goes up, so row 0 of a layer of 5 rows lies at 4 tile heights.
    default: return Vec2(x * w, (layerSize_.height - y - 1) * h);
    }
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& position, TMXTileFlags* flags) {
    const long index = indexAt(position);
    // A position outside the layer reads as 0, so the flags written below are cleared too.
    const uint32_t gid = index < 0 ? 0 : tiles_[static_cast<size_t>(index)];
    if (flags) *flags = static_cast<TMXTileFlags>(gid & kTMXFlipedAll);
    return gid & kTMXFlippedMask;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& position) {
    setTileGID(gid & kTMXFlippedMask, position, static_cast<TMXTileFlags>(gid & kTMXFlipedAll));
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& position, TMXTileFlags flags) {
    const long index = indexAt(position);
    if (index < 0) {
        log("TMXLayer: no tile at (%g, %g)", position.x, position.y);
        return;
    }
    // The flag bits are masked off first, so a GID that holds nothing but flags removes the tile
    // as well.
    if ((gid & kTMXFlippedMask) == 0) {
        removeTileAt(position);
        return;
    }
    if (!tileset_ || !tileset_->holds(gid)) {
        log("TMXLayer: GID %u is not a tile of the layer's tileset", gid & kTMXFlippedMask);
        return;
    }
    // Flag bits inside the GID are dropped here in favour of the argument; the overload without
    // flags passes them on separately for this reason.
    const uint32_t full = (gid & kTMXFlippedMask) | (static_cast<uint32_t>(flags) & kTMXFlipedAll);
    tiles_[static_cast<size_t>(index)] = full;
    quadsDirty_ = true;
    // A sprite already handed out by getTileAt is changed in place, so pointers to it go on
    // showing this tile.
    if (auto* sprite = dynamic_cast<Sprite*>(getChildByTag(static_cast<int>(index)))) placeSprite(sprite, index, full);
}

void TMXLayer::removeTileAt(const Vec2& position) {
    const long index = indexAt(position);
    if (index < 0) return;
    // The entry must be cleared along with removing the sprite, or the next rebuild would draw the
    // tile again as a quad.
    tiles_[static_cast<size_t>(index)] = 0;
    quadsDirty_ = true;
    if (Node* sprite = getChildByTag(static_cast<int>(index))) removeChild(sprite, true);
}

Sprite* TMXLayer::getTileAt(const Vec2& position) {
    const long index = indexAt(position);
    if (index < 0) return nullptr;
    const uint32_t gid = tiles_[static_cast<size_t>(index)];
    // The array can hold GIDs of another tileset, from the map file or after setTileSet, so the
    // check made in setTileGID is not enough here.
    if ((gid & kTMXFlippedMask) == 0 || !tileset_ || !tileset_->holds(gid)) return nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(getChildByTag(static_cast<int>(index)))) return sprite;
    Sprite* sprite = Sprite::createWithTexture(getTexture(), tileset_->getRectForGID(gid));
    if (!sprite) return nullptr;
    placeSprite(sprite, index, gid);
    // The index serves both as the drawing order among the children and as the tag. The tag is
    // what getChildByTag and rebuildQuads look for, so changing it on the sprite breaks the link
    // to its tile.
    addChild(sprite, static_cast<int>(index), static_cast<int>(index));
    drawAsOwn(sprite);
    // The rebuild leaves out the quad of this tile, which would otherwise be drawn beneath its
    // sprite.
    quadsDirty_ = true;
    return sprite;
}

Vec2 TMXLayer::tileCentre(long index, const Size& size) const {
    const Vec2 corner = getPositionAt(positionOfIndex(index));
    const Vec2 offset = tileset_->tileOffset;
    // Half the size added to the cell's corner makes images larger than the cell reach up and to
    // the right. The tileset's offset counts y downwards and is therefore subtracted: an image of
    // 64x128 on corner (0,0) with offset (0,16) is centred at (32,48).
    return Vec2(corner.x + size.width / 2 + offset.x, corner.y + size.height / 2 - offset.y);
}

Size TMXLayer::tileSizeOf(const Rect& rect) {
    // Texture rectangles are in pixels, the layer's space in points: 64 pixels at a scale factor
    // of 2 are drawn 32 wide.
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(rect.size.width / scale, rect.size.height / scale);
}

Size TMXLayer::shownSize(const Rect& rect, uint32_t gid) const {
    const Size size = tileSizeOf(rect);
    // On hexagonal maps the diagonal bit means a turn by 60 degrees, so width and height are not
    // exchanged there.
    const bool turned = layerOrientation_ != TMXOrientationHex && (gid & kTMXTileDiagonalFlag);
    return turned ? Size(size.height, size.width) : size;
}

// The sprite shows the tile turned and mirrored as its flips say, centred
// on the tile's place.
void TMXLayer::placeSprite(Sprite* sprite, long index, uint32_t gid) const {
    const Rect rect = tileset_->getRectForGID(gid);
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Size size = tileSizeOf(rect);
    const bool hexagonal = layerOrientation_ == TMXOrientationHex;
    const Rect sampled = sampledRect(rect, hexagonal ? hexagonalTurn(gid) : 0.0f);
    const Vec2 origin(sampled.origin.x / scale, sampled.origin.y / scale);
    // The sampled part may be half a pixel smaller on each side, but the size given here and the
    // vertex rectangle below are the full tile's, so a slanted tile does not shrink.
    sprite->setTextureRect(Rect(origin, Size(sampled.size.width / scale, sampled.size.height / scale)), false, size);
    sprite->setVertexRect(Rect(origin, size));
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The centre is found from the size as shown, while the sprite itself keeps the unturned size,
    // because its rotation does the turning.
    sprite->setPosition(tileCentre(index, shownSize(rect, gid)));
    sprite->setOpacity(getOpacity());
    const bool horizontal = gid & kTMXTileHorizontalFlag, vertical = gid & kTMXTileVerticalFlag;
    if (hexagonal) {
        sprite->setRotation(hexagonalTurn(gid));
        sprite->setFlippedX(horizontal);
        sprite->setFlippedY(vertical);
    } else if (gid & kTMXTileDiagonalFlag) {
        // Turned about the diagonal and then mirrored across: a quarter turn
        // clockwise; mirrored down: a quarter turn back; neither or both:
        // the same turn after a mirror across.
        sprite->setRotation(horizontal ? 90.0f : 270.0f);
        // With the diagonal flag alone, the mirror takes the image's top-left to the top-right and
        // the quarter turn back returns it to the top-left. The bottom-left ends at the top-right,
        // which is the reflection about the diagonal.
        sprite->setFlippedX(horizontal == vertical);
        sprite->setFlippedY(false);
    } else {
        // The rotation is reset because setTileGID may place a sprite again that showed a turned
        // tile before.
        sprite->setRotation(0);
        sprite->setFlippedX(horizontal);
        sprite->setFlippedY(vertical);
    }
}

void TMXLayer::releaseMap() {
    // Clearing alone keeps the capacity, so the memory is given back by the shrink. Sprites
    // already made stay children of the layer, though getTileAt no longer finds them.
    tiles_.clear();
    tiles_.shrink_to_fit();
    quadsDirty_ = true;
}

// The tile's image, mirrored as its flips say, turned clockwise about its
// centre on hexagonal maps.
V3F_C4B_T2F_Quad TMXLayer::quadFor(long index, uint32_t gid) const {
    const Rect rect = tileset_->getRectForGID(gid);
    const Size size = shownSize(rect, gid);
    const Vec2 centre = tileCentre(index, size);
    const bool hexagonal = layerOrientation_ == TMXOrientationHex;
    const float degrees = hexagonal ? hexagonalTurn(gid) : 0.0f;
    const Rect sampled = sampledRect(rect, degrees);
    const float turn = degrees * float(M_PI) / 180.0f;
    const float cosine = std::cos(turn), sine = std::sin(turn);
    Texture2D* texture = getTexture();
    const float wide = float(texture->getPixelsWide()), high = float(texture->getPixelsHigh());
    // The displayed opacity is baked into the vertices, which is why draw rebuilds the quads when
    // it changes.
    const uint8_t opacity = getDisplayedOpacity();
    const bool premultiplied = texture->hasPremultipliedAlpha();
    // Premultiplied textures need the colour channels scaled along with alpha: opacity 128 gives
    // (128,128,128,128) for them and (255,255,255,128) for others.
    const Color4B colour = premultiplied ? Color4B(opacity, opacity, opacity, opacity) : Color4B(255, 255, 255, opacity);
    V3F_C4B_T2F_Quad quad;
    auto set = [&](V3F_C4B_T2F& vertex, Corner shown) {
        const Corner source = flipped(shown, gid, !hexagonal);
        const float across = (shown.across - 0.5f) * size.width, up = (0.5f - shown.down) * size.height;
        // A clockwise turn about the centre with y going up. At 60 degrees a point 10 above the
        // centre moves to about 8.7 right of it and 5 above.
        vertex.vertices = Vec3(centre.x + across * cosine + up * sine, centre.y - across * sine + up * cosine, 0);
        vertex.colors = colour;
        // Texture coordinates run from 0 to 1 over the whole texture, so the pixel positions are
        // divided by its full size.
        vertex.texCoords = {(sampled.origin.x + source.across * sampled.size.width) / wide,
                            (sampled.origin.y + source.down * sampled.size.height) / high};
    };
    set(quad.tl, {0, 0});
    set(quad.tr, {1, 0});
    set(quad.bl, {0, 1});
    set(quad.br, {1, 1});
    return quad;
}

// Every tile of the layer's tileset that no sprite draws, in the editor's order.
void TMXLayer::rebuildQuads() {
    quads_.clear();
    // What draw compares is recorded before the early return, so a layer without a texture is not
    // rebuilt at every draw.
    quadsDirty_ = false;
    builtSprites_ = getChildrenCount();
    builtOpacity_ = getDisplayedOpacity();
    if (!tileset_ || !getTexture()) return;
    std::unordered_set<int> shownBySprites;
    // The tag of each child is taken, whatever its type, so a child added by other code with a tag
    // equal to a tile's index hides that tile.
    for (Node* child : getChildren()) shownBySprites.insert(child->getTag());
    const TMXDrawOrder order(layerOrientation_, renderOrder_, evenColumnsLower_, layerSize_, tiles_.size());
    order.forEachIndex([&](size_t index) {
        const uint32_t gid = tiles_[index];
        if ((gid & kTMXFlippedMask) == 0 || shownBySprites.count(static_cast<int>(index))) return;
        if (!tileset_->holds(gid)) {
            // Rebuilds can come often, so the message is given for the first such tile and not
            // again, even after a change of tileset.
            if (!foreignGidLogged_) {
                log("TMXLayer \"%s\": GID %u is not in tileset \"%s\"; such tiles are not drawn", layerName_.c_str(),
                    gid & kTMXFlippedMask, tileset_->name.c_str());
            }
            foreignGidLogged_ = true;
            return;
        }
        // The quads go into one command in this order, so a later quad covers an earlier one where
        // they overlap.
        quads_.push_back(quadFor(static_cast<long>(index), gid));
    });
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Sprites may leave as children of their own accord; the opacity may
    // change by cascade.
    const ssize_t sprites = getChildrenCount();
    if (quadsDirty_ || sprites != builtSprites_ || getDisplayedOpacity() != builtOpacity_) rebuildQuads();
    Texture2D* texture = getTexture();
    if (texture && texture->getName() && !quads_.empty()) {
        GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
        tilesCommand_.init(getGlobalZOrder(), texture->getName(), state, getBlendFunc(), quads_.data(),
                           static_cast<unsigned int>(quads_.size()), transform);
        // The renderer receives the command's address and runs queued commands after this method
        // returns, so the command lives in the node and not on the stack.
        renderer->addCommand(&tilesCommand_);
    }
    SpriteBatchNode::draw(renderer, transform, flags);
}

} // namespace cocos2d
