/*
 * Sets up a node that draws quads from one texture cut into equal tiles. Initialisation builds a
 * texture atlas owned by the node, derives the tile grid and blend function from the texture, and
 * then calls updateAtlasValues. Drawing submits the atlas's quads as a single command, limited by
 * both the requested count and the quads present.
 */
#include "2d/AtlasNode.h"

#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"

#include <algorithm>

namespace cocos2d {

AtlasNode* AtlasNode::create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
    auto* node = new AtlasNode();
    return autoreleasedIf(node, node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender));
}

AtlasNode::~AtlasNode() {
    if (textureAtlas_) textureAtlas_->release();
}

bool AtlasNode::initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(tile);
    if (!texture) {
        log("AtlasNode: no texture from \"%s\"", tile.c_str());
        return false;
    }
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool AtlasNode::initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender) {
    // Zero tile sizes must be refused here, since the sizes are divisors below.
    if (!texture || tileWidth <= 0 || tileHeight <= 0 || itemsToRender < 0) {
        log("AtlasNode: tiles of %dx%d, %d items refused", tileWidth, tileHeight, itemsToRender);
        return false;
    }
    auto* atlas = new TextureAtlas();
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        // The old atlas is still in place at this point, so a failed initialisation leaves the
        // node as it was.
        atlas->release();
        return false;
    }
    if (textureAtlas_) textureAtlas_->release();
    textureAtlas_ = atlas;
    itemWidth_ = tileWidth;
    itemHeight_ = tileHeight;
    // Only whole tiles count: a texture 256 pixels wide with 20-pixel tiles gives 12 per row, and
    // the last 16 pixels go unused.
    itemsPerRow_ = static_cast<int>(texture->getPixelsWide() / tileWidth);
    itemsPerColumn_ = static_cast<int>(texture->getPixelsHigh() / tileHeight);
    quadsToDraw_ = itemsToRender;
    blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Called last, once the atlas, tile sizes and counts it may rely on are all set.
    updateAtlasValues();
    return true;
}

Texture2D* AtlasNode::getTexture() const { return textureAtlas_ ? textureAtlas_->getTexture() : nullptr; }

void AtlasNode::setTexture(Texture2D* texture) {
    if (textureAtlas_ && texture) textureAtlas_->setTexture(texture);
}

void AtlasNode::setQuadsToDraw(ssize_t quadsToDraw) {
    const ssize_t capacity = textureAtlas_ ? textureAtlas_->getCapacity() : 0;
    // With a capacity of 10, a count of 10 is accepted and 11 is refused, keeping the previous
    // count. Before there is an atlas only 0 passes.
    if (quadsToDraw < 0 || quadsToDraw > capacity) {
        log("AtlasNode: %zd quads to draw refused (capacity %zd)", quadsToDraw, capacity);
        return;
    }
    quadsToDraw_ = quadsToDraw;
}

void AtlasNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    Texture2D* texture = getTexture();
    // The requested count may exceed what the atlas holds: 10 requested with 4 quads present draws
    // 4.
    const ssize_t count = textureAtlas_ ? std::min(quadsToDraw_, textureAtlas_->getTotalQuads()) : 0;
    if (!texture || !texture->getName() || count <= 0) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    command_.init(getGlobalZOrder(), texture->getName(), state, blendFunc_, textureAtlas_->getQuads(),
                  static_cast<unsigned int>(count), transform);
    // The renderer receives a pointer, so the command is a member and not a local that would be
    // gone when draw returns.
    renderer->addCommand(&command_);
}

} // namespace cocos2d
