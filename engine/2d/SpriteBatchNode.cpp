/*
 * Draws a tree of sprites that share one texture with a single quad command, keeping two records
 * of drawing order. The ranked sequence order_ changes as soon as a child joins, leaves or moves:
 * follow() releases the child's subtree and places it again. The atlas quads and descendants_ are
 * instead rebuilt as a whole by updateAtlas(), which walks the children with collect() and
 * append(). Both walks put negative z below a sprite and the rest above it, and must keep doing so
 * alike, because indices read from order_ are used as positions in the atlas.
 */
#include "2d/SpriteBatchNode.h"

#include "2d/Sprite.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"

namespace cocos2d {

namespace {

// The first and the last sprite a sprite's subtree draws: its children of
// negative z order come before it, the others after it.
Sprite* firstDrawn(Sprite* sprite) {
    // Relies on the list being in z order: the loop ends at the first child of z 0 or more. With
    // sprite children of z -2 and 1, the answer lies in the subtree of the -2 child; with none
    // below 0 it is the sprite itself.
    const ChildList& children = sprite->childList();
    for (Node* at = children.first(); at && at->getLocalZOrder() < 0; at = children.after(at)) {
        if (auto* child = dynamic_cast<Sprite*>(at)) return firstDrawn(child);
    }
    return sprite;
}

Sprite* lastDrawn(Sprite* sprite) {
    const ChildList& children = sprite->childList();
    for (Node* at = children.last(); at && at->getLocalZOrder() >= 0; at = children.before(at)) {
        if (auto* child = dynamic_cast<Sprite*>(at)) return lastDrawn(child);
    }
    return sprite;
}

} // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, ssize_t capacity) {
    auto* node = new SpriteBatchNode();
    return autoreleasedIf(node, node->initWithFile(file, capacity));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, ssize_t capacity) {
    auto* node = new SpriteBatchNode();
    return autoreleasedIf(node, node->initWithTexture(texture, capacity));
}

SpriteBatchNode::~SpriteBatchNode() {
    // Emptying the order first makes holds() false for each sprite at once; the walk after it then
    // clears the sprites' pointers to this batch, which would otherwise dangle.
    order_.clear();
    childList().forEach([this](Node* child) { releaseSubtree(child); });
    if (textureAtlas_) textureAtlas_->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity) {
    auto* atlas = new TextureAtlas();
    // The new atlas is complete before the old one is released, so a null texture or a failed init
    // leaves the node as it was. A capacity of 0 or less becomes defaultCapacity.
    if (!texture || !atlas->initWithTexture(texture, capacity > 0 ? capacity : defaultCapacity)) {
        atlas->release();
        return false;
    }
    if (textureAtlas_) textureAtlas_->release();
    textureAtlas_ = atlas;
    blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& file, ssize_t capacity) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) log("SpriteBatchNode: no texture from \"%s\"", file.c_str());
    return texture && initWithTexture(texture, capacity);
}

Texture2D* SpriteBatchNode::getTexture() const { return textureAtlas_ ? textureAtlas_->getTexture() : nullptr; }

TextureAtlas* SpriteBatchNode::getTextureAtlas() const {
    const_cast<SpriteBatchNode*>(this)->settleAtlas();
    return textureAtlas_;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    // A null texture is ignored, and the blend function stays as it was, unlike in
    // initWithTexture.
    if (textureAtlas_ && texture) textureAtlas_->setTexture(texture);
}

bool SpriteBatchNode::accepts(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be its children");
        return false;
    }
    if (sprite->getTexture() != getTexture()) {
        log("SpriteBatchNode: a sprite of another texture is refused");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (child && accepts(child)) Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child && accepts(child)) Node::addChild(child, localZOrder, name);
}

void SpriteBatchNode::childListChanged(Node* child, ListChange change) {
    // A kind that draws its children apart stops here, so its sprites never enter order_ or name
    // this node as their batch.
    if (drawsChildren_) follow(this, child, change);
}

// A child that moved takes its subtree out of the drawing order and puts
// it back at its new place.
void SpriteBatchNode::follow(Node* owner, Node* child, ListChange change) {
    atlasStale_ = true;
    // Release comes before joining for a move too: the neighbours that drawnBefore() looks up must
    // not include the subtree's own old places.
    releaseSubtree(child);
    if (change != ListChange::kLeft && drawsChildrenOf(owner)) joinSubtree(owner, child);
}

bool SpriteBatchNode::drawsChildrenOf(Node* owner) const {
    auto* sprite = dynamic_cast<Sprite*>(owner);
    return owner == this || (sprite && holds(sprite));
}

bool SpriteBatchNode::holds(const Sprite* sprite) const { return sprite->atlasPlace_.sequence() == &order_; }

void SpriteBatchNode::removeChildAtIndex(ssize_t index, bool cleanup) {
    // The index refers to descendants_, which may lag behind the child list, so it is brought up
    // to date before the lookup. The second rebuild below drops the pointer to the removed sprite
    // and to those under it.
    updateAtlas();
    if (index < 0 || index >= static_cast<ssize_t>(descendants_.size())) {
        log("SpriteBatchNode: removeChildAtIndex: index %zd out of range (%zu sprites)", index, descendants_.size());
        return;
    }
    Sprite* sprite = descendants_[static_cast<size_t>(index)];
    if (Node* parent = sprite->getParent()) parent->removeChild(sprite, cleanup);
    updateAtlas();
}

bool SpriteBatchNode::indexAccepted(const char* function, ssize_t index) const {
    // The total itself is accepted, as the place after the last quad: with 3 quads, 0 to 3 pass
    // and 4 is refused.
    const auto total = static_cast<ssize_t>(order_.total());
    if (index >= 0 && index <= total) return true;
    log("SpriteBatchNode: %s: index %zd out of range (%zd quads)", function, index, total);
    return false;
}

void SpriteBatchNode::appendChild(Sprite* sprite) {
    if (sprite) addChild(sprite, sprite->getLocalZOrder(), sprite->getTag());
}

SpriteBatchNode* SpriteBatchNode::addSpriteWithoutQuad(Sprite* child, int z, int tag) {
    // The one number z is checked as an atlas index and then used as the z order, so a negative z
    // is refused, as is one above the number of quads.
    if (!child || !indexAccepted("addSpriteWithoutQuad", z)) return nullptr;
    addChild(child, z, tag);
    return child->getParent() == this ? this : nullptr;
}

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index) {
    if (!sprite || !indexAccepted("insertQuadFromSprite", index)) return;
    // The index is only checked; the place comes from the sprite's own z order. A sprite already
    // in this batch stays where it is.
    if (sprite->getBatchNode() != this) appendChild(sprite);
}

ssize_t SpriteBatchNode::rebuildIndexInOrder(Sprite* parent, ssize_t index) {
    if (!parent || !indexAccepted("rebuildIndexInOrder", index)) return index;
    const ssize_t highest = highestAtlasIndexInChild(parent);
    return highest < 0 ? index : highest + 1;
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite) {
    if (!sprite || sprite->getBatchNode() != this) return;
    // The sprite may be nested, so it is taken from its own parent, which need not be the batch.
    if (Node* parent = sprite->getParent()) parent->removeChild(sprite, false);
}

void SpriteBatchNode::reorderBatch(bool) { updateAtlas(); }

// A new child of z order `z` comes after the children of that z order or
// less, so before the subtree of the first child of a greater one (of those
// the batch draws: a label's children are drawn outside any batch).
ssize_t SpriteBatchNode::atlasIndexForChild(Sprite* sprite, int z) {
    if (sprite && holds(sprite)) return sprite->getAtlasIndex();
    const ChildList& children = childList();
    Sprite* next = nullptr;
    // Walking back from the end leaves `next` at the earliest held child above z. For childless
    // sprites of z 0, 0 and 5, z 0 gives index 2 (just before the 5) and z 5 gives 3, the total.
    for (Node* at = children.last(); at && at->getLocalZOrder() > z; at = children.before(at)) {
        if (auto* child = dynamic_cast<Sprite*>(at); child && holds(child)) next = child;
    }
    return static_cast<ssize_t>(next ? order_.rank(&firstDrawn(next)->atlasPlace_) : order_.total());
}

ssize_t SpriteBatchNode::lowestAtlasIndexInChild(Sprite* sprite) {
    if (!sprite || !holds(sprite)) return -1;
    return firstDrawn(sprite)->getAtlasIndex();
}

ssize_t SpriteBatchNode::highestAtlasIndexInChild(Sprite* sprite) {
    if (!sprite || !holds(sprite)) return -1;
    return lastDrawn(sprite)->getAtlasIndex();
}

void SpriteBatchNode::increaseAtlasCapacity() {
    if (textureAtlas_) textureAtlas_->increaseCapacity();
}

const std::vector<Sprite*>& SpriteBatchNode::getDescendants() {
    updateAtlas();
    return descendants_;
}

// A sprite's children of negative z lie under it, the others over it. A
// hidden sprite, and all below it, keep their places with empty quads.
void SpriteBatchNode::collect(Node* node, const Mat4& toBatch, bool hidden) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    hidden = hidden || !sprite->isVisible();
    // Transforms accumulate from the batch down, so each quad ends up in the batch's space however
    // deep its sprite is nested.
    const Mat4 transform = toBatch * sprite->getNodeToParentTransform();
    const Vector<Node*>& children = sprite->getChildren();
    size_t next = 0;
    for (; next < children.size() && children.at(next)->getLocalZOrder() < 0; ++next) {
        collect(children.at(next), transform, hidden);
    }
    append(sprite, transform, hidden);
    for (; next < children.size(); ++next) collect(children.at(next), transform, hidden);
}

void SpriteBatchNode::append(Sprite* sprite, const Mat4& toBatch, bool hidden) {
    // A hidden sprite still adds this zeroed quad, whose corners coincide and cover no area.
    // Skipping it would shift the later quads away from their ranks in order_.
    V3F_C4B_T2F_Quad quad{};
    if (!hidden) {
        sprite->updateQuad();
        // This is a copy: the corners are moved into batch space here while the sprite's own quad
        // stays in its own space.
        quad = sprite->getQuad();
        for (V3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            corner->vertices = toBatch.transformPoint(corner->vertices);
        }
    }
    textureAtlas_->insertQuad(quad, textureAtlas_->getTotalQuads());
    descendants_.push_back(sprite);
    sprite->setDirty(false);
}

void SpriteBatchNode::joinSubtree(Node* owner, Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    RankedSequence::Member* after = drawnBefore(owner, sprite);
    placeDrawn(sprite, after);
}

// Places the subtree's sprites one after the other, in drawing order.
void SpriteBatchNode::placeDrawn(Node* node, RankedSequence::Member*& after) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    bool placed = false;
    // `after` is shared by reference through the recursion and names the last sprite placed, so
    // the next one goes right behind it. Children of z -1 and 2 give the order: subtree of -1,
    // this sprite, subtree of 2.
    const auto place = [&] {
        order_.insertAfter(after, &sprite->atlasPlace_);
        after = &sprite->atlasPlace_;
        sprite->batchNode_ = this;
        placed = true;
    };
    sprite->childList().forEach([&](Node* child) {
        if (!placed && child->getLocalZOrder() >= 0) place();
        placeDrawn(child, after);
    });
    // Reached without a place when there are no children or all are below 0; the sprite is then
    // drawn last of its subtree.
    if (!placed) place();
}

// Where the sprite's subtree goes: after the subtree of the sprite listed
// before it, or next to the sprite holding it (after it for a child of z
// order 0 or more, before it otherwise), or before the subtree listed after
// it; its siblings have their places already.
RankedSequence::Member* SpriteBatchNode::drawnBefore(Node* owner, Sprite* sprite) const {
    const ChildList& list = owner->childList();
    Sprite* before = list.nearestBefore<Sprite>(sprite);
    // For a direct child with no sprite before it, null means the very start of the order. Below a
    // sprite that would be wrong, since other subtrees may precede the holder, hence the calls to
    // previous().
    if (owner == this) return before ? &lastDrawn(before)->atlasPlace_ : nullptr;
    auto* holder = static_cast<Sprite*>(owner);
    Sprite* after = list.nearestAfter<Sprite>(sprite);
    if (sprite->getLocalZOrder() < 0) {
        if (before) return &lastDrawn(before)->atlasPlace_;
        Sprite* next = after && after->getLocalZOrder() < 0 ? firstDrawn(after) : holder;
        return order_.previous(&next->atlasPlace_);
    }
    // Take a holder H with childless sprites A (z -1), B (0) and C (2), drawn A, H, B, C. A new
    // child of z 1 finds C after it and gets B, the place before C. Without C it gets B directly;
    // with A alone it gets H, because A lies under the holder.
    if (after) return order_.previous(&firstDrawn(after)->atlasPlace_);
    return &(before && before->getLocalZOrder() >= 0 ? lastDrawn(before) : holder)->atlasPlace_;
}

void SpriteBatchNode::releaseSubtree(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    // Stopping at a sprite that does not name this batch leaves other batches' sprites alone, and
    // makes a second release of the same subtree harmless.
    if (!sprite || sprite->batchNode_ != this) return;
    sprite->atlasPlace_.leave();
    sprite->batchNode_ = nullptr;
    sprite->childList().forEach([this](Node* child) { releaseSubtree(child); });
}

void SpriteBatchNode::settleAtlas() {
    // The flag records changes of child lists only. A sprite that merely moved or changed colour
    // reaches the atlas at the next full rebuild.
    if (atlasStale_) updateAtlas();
}

void SpriteBatchNode::updateAtlas() {
    atlasStale_ = false;
    // The list is cleared even when there is no atlas, so no old sprite pointers remain in it.
    descendants_.clear();
    if (!textureAtlas_) return;
    textureAtlas_->removeAllQuads();
    // The walk starts from identity because the batch's own transform is handed to the draw
    // command instead.
    const Mat4 identity;
    childList().forEach([this, &identity](Node* child) { collect(child, identity, false); });
}

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    drawSeen(renderer, parentTransform * getNodeToParentTransform(), parentFlags);
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // Rebuilt on each draw, whatever the stale flag says, to pick up changes of position, colour
    // and visibility that leave the child lists untouched.
    updateAtlas();
    Texture2D* texture = getTexture();
    // A non-null texture implies an atlas, which is why textureAtlas_ can be used here without its
    // own check.
    if (!texture || !texture->getName() || textureAtlas_->getTotalQuads() == 0) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    command_.init(getGlobalZOrder(), texture->getName(), state, blendFunc_, textureAtlas_->getQuads(),
                  static_cast<unsigned int>(textureAtlas_->getTotalQuads()), transform);
    renderer->addCommand(&command_);
}

} // namespace cocos2d
