#pragma once

#include "2d/Node.h"
#include "renderer/QuadCommand.h"

#include <string>

namespace cocos2d {

class Texture2D;
class TextureAtlas;

// Tiles of equal size cut from one tile image, drawn from a texture atlas
// in one call: the first "quadsToDraw" quads of the atlas, which the nodes
// built on it fill (updateAtlasValues).
class AtlasNode : public Node {
public:
    static AtlasNode* create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender);

    AtlasNode() = default;
    ~AtlasNode() override;

    bool initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender);
    bool initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender);

    // Fills the atlas; the plain atlas node has nothing to fill.
    virtual void updateAtlasValues() {}

    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    ssize_t getQuadsToDraw() const { return quadsToDraw_; }
    // Refused (with a log line) past the atlas's capacity or below zero.
    void setQuadsToDraw(ssize_t quadsToDraw);
    int getItemsPerRow() const { return itemsPerRow_; }
    int getItemsPerColumn() const { return itemsPerColumn_; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    TextureAtlas* textureAtlas_ = nullptr;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int itemsPerRow_ = 0;
    int itemsPerColumn_ = 0;
    ssize_t quadsToDraw_ = 0;
    QuadCommand command_;
};

} // namespace cocos2d
