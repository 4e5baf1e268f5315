#pragma once

#include "2d/Node.h"
#include "renderer/QuadCommand.h"

#include <string>
#include <vector>

namespace cocos2d {

class Sprite;
class Texture2D;
class TextureAtlas;

// Sprites of one texture drawn in one call: the node keeps their quads in a
// texture atlas whose order follows the z order of its descendants (sprites
// nested in its sprites included). Children that are not sprites of its
// texture are refused with a log line.
class SpriteBatchNode : public Node {
public:
    static constexpr ssize_t defaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& file, ssize_t capacity = defaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, ssize_t capacity = defaultCapacity);

    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

    bool initWithTexture(Texture2D* texture, ssize_t capacity);
    bool initWithFile(const std::string& file, ssize_t capacity);

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // A child by its atlas index; an index out of range is refused.
    void removeChildAtIndex(ssize_t index, bool cleanup);

    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

    // The sprites in atlas order (rebuilt first).
    const std::vector<Sprite*>& getDescendants();
    // Rebuilds the atlas: every visible descendant sprite's quad in the
    // node's own space, in z order.
    void updateAtlas();

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    bool accepts(Node* child) const;
    void collect(Node* node, const Mat4& toBatch);
    void append(Sprite* sprite, const Mat4& toBatch);

    TextureAtlas* textureAtlas_ = nullptr;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Sprite*> descendants_;
    QuadCommand command_;
};

} // namespace cocos2d
