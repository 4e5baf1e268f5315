#pragma once

#include "2d/Node.h"
#include "base/RankedSequence.h"
#include "renderer/QuadCommand.h"

#include <string>
#include <vector>

namespace cocos2d {

class Sprite;
class Texture2D;
class TextureAtlas;

// Sprites of one texture drawn in one call: the node keeps their quads in a
// texture atlas whose order follows the z order of its descendants (sprites
// nested in its sprites included; a hidden sprite keeps its place with a
// quad that draws nothing). Children that are not sprites of its texture
// are refused with a log line. Children added, removed or reordered change
// the atlas once it is next read (drawn, or its quads or its sprites asked
// for), however many changes came; the sprites' places in that order (their
// atlas indices) follow each change at once, at a cost in proportion to
// the sprites it moves. The batch draws its sprites and the sprites they
// hold, down to the first node of another kind: such a node below one of
// its sprites (a plain node, another batch) is not drawn, nor is anything
// below it, and keeps what it holds: a nested batch keeps its own sprites,
// which it draws again once it is out from under the sprite.
class SpriteBatchNode : public Node {
public:
    static constexpr ssize_t defaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& file, ssize_t capacity = defaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, ssize_t capacity = defaultCapacity);

    // Its sprites draw inside its own drawing.
    SpriteBatchNode() {
        drawChildrenAfterItself();
        setDrawingGroup(DrawingGroup::kBatch);
    }
    ~SpriteBatchNode() override;

    bool initWithTexture(Texture2D* texture, ssize_t capacity);
    bool initWithFile(const std::string& file, ssize_t capacity);

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;
    // A child by its atlas index; an index out of range is refused.
    void removeChildAtIndex(ssize_t index, bool cleanup);

    // The atlas, rebuilt first when children came or went since.
    TextureAtlas* getTextureAtlas() const;
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

    // The hand placement of quads, on an atlas that always follows z order:
    // a sprite joins the batch as a child (at its own z order, or at `z` for
    // addSpriteWithoutQuad) and takes its z-order place at the next rebuild.
    // Indices a caller chooses are checked against the atlas (0 to its
    // total); one out of range is refused with a log line.
    void appendChild(Sprite* sprite);
    SpriteBatchNode* addSpriteWithoutQuad(Sprite* child, int z, int tag);
    void insertQuadFromSprite(Sprite* sprite, ssize_t index);
    // The index after the sprite's subtree in the atlas; `index` when the
    // sprite is not in the batch or the index is refused.
    ssize_t rebuildIndexInOrder(Sprite* parent, ssize_t index);
    // Takes the sprite (and its subtree) out of the batch.
    void removeSpriteFromAtlas(Sprite* sprite);
    // Rebuilds the atlas in z order.
    void reorderBatch(bool reorder);
    // The sprite's atlas index, or for a sprite outside the batch the index
    // a new child of z order `z` would take.
    ssize_t atlasIndexForChild(Sprite* sprite, int z);
    // The least and greatest atlas index within the sprite's subtree, -1
    // when the sprite is not in the batch.
    ssize_t lowestAtlasIndexInChild(Sprite* sprite);
    ssize_t highestAtlasIndexInChild(Sprite* sprite);
    void increaseAtlasCapacity();

    // The sprites in atlas order (rebuilt first).
    const std::vector<Sprite*>& getDescendants();
    // Rebuilds the atlas: every visible descendant sprite's quad in the
    // node's own space, in z order.
    void updateAtlas();
    // Rebuilds it when children came or went since it was last built.
    void settleAtlas();
    // A list of the batch's or of a sprite in it changed: `child` joined it,
    // left it or moved in it. The atlas is rebuilt when next read; the
    // child's subtree takes its places in the drawing order at once.
    void follow(Node* owner, Node* child, ListChange change);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // For a kind that draws its children as any node does, those below z 0
    // before its own drawing and the others after it, each at its own global
    // z (a label): its drawing forms no group, and no sprite joins its
    // drawing order.
    struct DrawsChildrenApart {};
    explicit SpriteBatchNode(DrawsChildrenApart) : drawsChildren_(false) {}

    // Children that come, go or move change the atlas when next read.
    void childListChanged(Node* child, ListChange change) override;

private:
    bool accepts(Node* child) const;
    bool indexAccepted(const char* function, ssize_t index) const;
    // Whether the sprite has its place in this batch's drawing order.
    bool holds(const Sprite* sprite) const;
    void collect(Node* node, const Mat4& toBatch, bool hidden);
    void append(Sprite* sprite, const Mat4& toBatch, bool hidden);
    // The sprites of a subtree joining the batch (the sprite and the sprites
    // below it through sprites, which the batch draws) name it and take
    // their places in the drawing order.
    void joinSubtree(Node* owner, Node* node);
    void placeDrawn(Node* node, RankedSequence::Member*& after);
    // The sprites of a subtree that this batch draws (the node, when it is
    // one, and those below it through its sprites) leave the drawing order
    // and no longer name the batch; below a node of any other kind,
    // nothing is touched. A sprite names the batch exactly while its place
    // is in the order (which the batch's end empties at once first).
    void releaseSubtree(Node* node);
    // The place in the drawing order right before where `sprite`, a child
    // of this node or of a sprite in it, is drawn (null: the first).
    RankedSequence::Member* drawnBefore(Node* owner, Sprite* sprite) const;
    // Whether the children of `owner` are drawn by this batch.
    bool drawsChildrenOf(Node* owner) const;

    const bool drawsChildren_ = true;
    TextureAtlas* textureAtlas_ = nullptr;
    bool atlasStale_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Sprite*> descendants_;
    // Every sprite of the batch in drawing order, which their atlas indices
    // are read from.
    RankedSequence order_;
    QuadCommand command_;
};

} // namespace cocos2d
