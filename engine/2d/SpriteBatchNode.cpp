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

#include <algorithm>

namespace cocos2d {

namespace {

// Whether `node` is `root` or lies in its subtree.
bool within(const Node* node, const Node* root) {
    for (; node; node = node->getParent()) {
        if (node == root) return true;
    }
    return false;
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
    childList().forEach(releaseSubtree);
    if (textureAtlas_) textureAtlas_->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity) {
    auto* atlas = new TextureAtlas();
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
    if (change == ListChange::kJoined) joinSubtree(child);
    if (change == ListChange::kLeft) releaseSubtree(child);
    atlasStale_ = true;
}

void SpriteBatchNode::removeChildAtIndex(ssize_t index, bool cleanup) {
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
    const ssize_t total = textureAtlas_ ? textureAtlas_->getTotalQuads() : 0;
    if (index >= 0 && index <= total) return true;
    log("SpriteBatchNode: %s: index %zd out of range (%zd quads)", function, index, total);
    return false;
}

// The child of this node whose subtree holds `node`; null outside it.
Node* SpriteBatchNode::topChildOf(Node* node) const {
    for (; node; node = node->getParent()) {
        if (node->getParent() == this) return node;
    }
    return nullptr;
}

void SpriteBatchNode::appendChild(Sprite* sprite) {
    if (sprite) addChild(sprite, sprite->getLocalZOrder(), sprite->getTag());
}

SpriteBatchNode* SpriteBatchNode::addSpriteWithoutQuad(Sprite* child, int z, int tag) {
    updateAtlas();
    if (!child || !indexAccepted("addSpriteWithoutQuad", z)) return nullptr;
    addChild(child, z, tag);
    return child->getParent() == this ? this : nullptr;
}

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index) {
    updateAtlas();
    if (!sprite || !indexAccepted("insertQuadFromSprite", index)) return;
    if (sprite->getBatchNode() != this) appendChild(sprite);
}

ssize_t SpriteBatchNode::rebuildIndexInOrder(Sprite* parent, ssize_t index) {
    updateAtlas();
    if (!parent || !indexAccepted("rebuildIndexInOrder", index)) return index;
    const ssize_t highest = highestAtlasIndexInChild(parent);
    return highest < 0 ? index : highest + 1;
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite) {
    if (!sprite || sprite->getBatchNode() != this) return;
    sprite->getParent()->removeChild(sprite, false);
    updateAtlas();
}

void SpriteBatchNode::reorderBatch(bool) { updateAtlas(); }

ssize_t SpriteBatchNode::atlasIndexForChild(Sprite* sprite, int z) {
    updateAtlas();
    if (sprite && sprite->getBatchNode() == this) return sprite->getAtlasIndex();
    return std::count_if(descendants_.begin(), descendants_.end(),
                         [this, z](Sprite* placed) { return topChildOf(placed)->getLocalZOrder() <= z; });
}

ssize_t SpriteBatchNode::lowestAtlasIndexInChild(Sprite* sprite) {
    const std::vector<Sprite*>& order = getDescendants();
    for (size_t i = 0; i < order.size(); ++i) {
        if (within(order[i], sprite)) return static_cast<ssize_t>(i);
    }
    return -1;
}

ssize_t SpriteBatchNode::highestAtlasIndexInChild(Sprite* sprite) {
    const std::vector<Sprite*>& order = getDescendants();
    for (size_t i = order.size(); i > 0; --i) {
        if (within(order[i - 1], sprite)) return static_cast<ssize_t>(i - 1);
    }
    return -1;
}

void SpriteBatchNode::increaseAtlasCapacity() {
    if (textureAtlas_) textureAtlas_->increaseCapacity();
}

const std::vector<Sprite*>& SpriteBatchNode::getDescendants() {
    updateAtlas();
    return descendants_;
}

// A sprite's children of negative z lie under it, the others over it.
void SpriteBatchNode::collect(Node* node, const Mat4& toBatch) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || !sprite->isVisible()) return;
    const Mat4 transform = toBatch * sprite->getNodeToParentTransform();
    const Vector<Node*>& children = sprite->getChildren();
    size_t next = 0;
    for (; next < children.size() && children.at(next)->getLocalZOrder() < 0; ++next) {
        collect(children.at(next), transform);
    }
    append(sprite, transform);
    for (; next < children.size(); ++next) collect(children.at(next), transform);
}

void SpriteBatchNode::append(Sprite* sprite, const Mat4& toBatch) {
    sprite->updateQuad();
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    for (V3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
        corner->vertices = toBatch.transformPoint(corner->vertices);
    }
    sprite->setBatchNode(this);
    textureAtlas_->insertQuad(quad, textureAtlas_->getTotalQuads());
    descendants_.push_back(sprite);
    sprite->setAtlasIndex(textureAtlas_->getTotalQuads() - 1);
    sprite->setDirty(false);
}

void SpriteBatchNode::joinSubtree(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    sprite->setBatchNode(this);
    for (Node* child : sprite->getChildren()) joinSubtree(child);
}

void SpriteBatchNode::releaseSubtree(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setBatchNode(nullptr);
    for (Node* child : node->getChildren()) releaseSubtree(child);
}

void SpriteBatchNode::settleAtlas() {
    if (atlasStale_) updateAtlas();
}

void SpriteBatchNode::updateAtlas() {
    atlasStale_ = false;
    descendants_.clear();
    if (!textureAtlas_) return;
    textureAtlas_->removeAllQuads();
    const Mat4 identity;
    childList().forEach([this, &identity](Node* child) { collect(child, identity); });
}

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    drawSeen(renderer, parentTransform * getNodeToParentTransform(), parentFlags);
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    updateAtlas();
    Texture2D* texture = getTexture();
    if (!texture || !texture->getName() || textureAtlas_->getTotalQuads() == 0) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    command_.init(getGlobalZOrder(), texture->getName(), state, blendFunc_, textureAtlas_->getQuads(),
                  static_cast<unsigned int>(textureAtlas_->getTotalQuads()), transform);
    renderer->addCommand(&command_);
}

} // namespace cocos2d
