/*
 * Shows a rectangle of a texture as one quad. Creation and init set the texture, the rectangle and
 * the content size; later setters change a part and rebuild the quad through updateQuad, with
 * vertices from rect_, content size and offset, and texture coordinates from textureRect_. Outside
 * a batch, draw queues the quad as a command; within one, a change sets dirty_. The sprite holds a
 * reference to its texture until that is replaced or the sprite destroyed.
 */
#include "2d/Sprite.h"

#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"

#include <sstream>
#include <utility>

namespace cocos2d {

namespace {

// Without a texture the rectangle is empty, which setTexture later takes as the sign to show the
// whole of the first texture it gets.
Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect();
}

} // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithTexture(nullptr, Rect(), false));
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        log("Sprite: no texture from \"%s\"", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        log("Sprite: no texture from \"%s\"", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createWithTexture(texture, wholeTexture(texture)); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    auto* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::initWithTexture(Texture2D* texture) { return initWithTexture(texture, wholeTexture(texture), false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // Cleared before the two setters below, which build the quad from them.
    flippedX_ = flippedY_ = false;
    unflippedOffsetPositionFromCenter_ = Vec2::ZERO;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    // initWithTexture clears the offset and takes the trimmed size as content size, so
    // setSpriteFrame has to follow: a 40 by 30 frame with an original size of 50 by 50 has content
    // size 40 by 30 until then.
    initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) log("Sprite: no texture from \"%s\"", filename.c_str());
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) log("Sprite: no texture from \"%s\"", filename.c_str());
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    const bool hadNone = texture_ == nullptr;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    updateBlendFunc();
    // Only a sprite that had no texture and an empty rectangle takes the new texture whole.
    // Otherwise the rectangle stays, even if the texture sizes differ, and its coordinates are
    // worked out for the new size.
    if (hadNone && texture && rect_.size.width == 0 && rect_.size.height == 0) setTextureRect(wholeTexture(texture));
    else updateQuad();
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    // rect_ sizes the vertices and textureRect_ picks the part of the texture; setVertexRect may
    // part them later.
    textureRect_ = rect;
    rectRotated_ = rotated;
    // The base call, as the override would rebuild the quad once more.
    Node::setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setVertexRect(const Rect& rect) {
    // textureRect_ stays, so the same part of the texture is stretched: 40 wide there and 80 wide
    // here shows it at double width.
    rect_ = rect;
    updateQuad();
}

void Sprite::setContentSize(const Size& size) {
    // The quad keeps its size and is only centred anew: 40 wide in a content 100 wide, it starts
    // at 30 when there is no offset.
    Node::setContentSize(size);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Set first, as setTextureRect below places the quad by it.
    unflippedOffsetPositionFromCenter_ = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    if (texture != texture_) setTexture(texture);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Made from textureRect_, so a rectangle given to setVertexRect does not show in the frame.
    return SpriteFrame::createWithTexture(texture_, textureRect_, rectRotated_, unflippedOffsetPositionFromCenter_,
                                          getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Rotation, offset and original size are not compared, so frames that differ only in these
    // count as the same.
    return frame && frame->getTexture() == texture_ && frame->getRect().equals(textureRect_);
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t index) {
    Animation* animation = AnimationCache::getInstance()->getAnimation(animationName);
    if (!animation) {
        log("Sprite: no animation named \"%s\"", animationName.c_str());
        return;
    }
    const auto& frames = animation->getFrames();
    if (index < 0 || index >= static_cast<ssize_t>(frames.size())) {
        log("Sprite: frame %zd of animation \"%s\" out of range (%zu frames)", index, animationName.c_str(),
            frames.size());
        return;
    }
    setSpriteFrame(frames.at(static_cast<size_t>(index))->getSpriteFrame());
}

ssize_t Sprite::getAtlasIndex() const {
    const RankedSequence* order = atlasPlace_.sequence();
    // The index is the rank in the sequence that holds atlasPlace_, or -1 while none does.
    return order ? static_cast<ssize_t>(order->rank(&atlasPlace_)) : -1;
}

bool Sprite::setAtlasIndex(ssize_t index) {
    const RankedSequence* order = atlasPlace_.sequence();
    const ssize_t total = order ? static_cast<ssize_t>(order->total()) : 0;
    // Nothing is moved: the answer is whether the index lies within the sequence. With 4 quads, 0
    // to 3 pass; without a sequence the total is 0 and none does.
    if (index >= 0 && index < total) return true;
    log("Sprite: atlas index %zd out of range (%zd quads)", index, total);
    return false;
}

void Sprite::setBatchNode(SpriteBatchNode* batchNode) {
    if (batchNode != batchNode_) log("Sprite: setBatchNode: a sprite is drawn by the batch node holding it, or by none");
}

void Sprite::markDirtyInBatch() {
    // Outside a batch, draw passes on quad_ itself, so there is nothing to mark.
    if (batchNode_) dirty_ = true;
}

void Sprite::childListChanged(Node* child, ListChange change) {
    if (batchNode_) batchNode_->follow(this, child, change);
}

void Sprite::setRotationSkewX(float degrees) {
    // Skew acts through the node's transform and leaves the quad as it is, so marking is enough.
    Node::setRotationSkewX(degrees);
    markDirtyInBatch();
}

void Sprite::setRotationSkewY(float degrees) {
    Node::setRotationSkewY(degrees);
    markDirtyInBatch();
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateQuad();
}

void Sprite::updateBlendFunc() {
    blendFunc_ = !texture_ || texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::updateQuad() {
    updateVertices();
    updateTexCoords();
    updateColour();
    markDirtyInBatch();
}

// The trimmed rectangle sits in the untrimmed content at its offset from
// the centre; a flip mirrors the offset.
void Sprite::updateVertices() {
    const Size& content = getContentSize();
    Vec2 offset = unflippedOffsetPositionFromCenter_;
    if (flippedX_) offset.x = -offset.x;
    if (flippedY_) offset.y = -offset.y;
    // With content 100 by 100, a 40 by 60 rectangle and an offset of (10, -5), the lower left
    // corner lies at (10 + 30, -5 + 20) = (40, 15) and the upper right at (80, 75). Flipped in x,
    // the left edge lies at -10 + 30 = 20.
    offsetPosition_ = Vec2(offset.x + (content.width - rect_.size.width) / 2,
                           offset.y + (content.height - rect_.size.height) / 2);
    const float x1 = offsetPosition_.x;
    const float y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;
    quad_.bl.vertices = Vec3(x1, y1, 0);
    quad_.br.vertices = Vec3(x2, y1, 0);
    quad_.tl.vertices = Vec3(x1, y2, 0);
    quad_.tr.vertices = Vec3(x2, y2, 0);
}

// Texture rows run top first. A rotated frame lies in the texture turned a
// quarter clockwise: its width runs down the texture.
void Sprite::updateTexCoords() {
    if (!texture_) return;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Rectangles are scaled to pixels before the division. At scale 2, origin (10, 20) and size 30
    // by 40 in a texture of 200 by 400 pixels give left 0.1, right 0.4, top 0.1 and bottom 0.3;
    // rotated, right is 0.5 and bottom 0.25.
    const Rect rect = Rect(textureRect_.origin * scale,
                           Size(textureRect_.size.width * scale, textureRect_.size.height * scale));
    const float wide = static_cast<float>(texture_->getPixelsWide());
    const float high = static_cast<float>(texture_->getPixelsHigh());
    const float spanX = rectRotated_ ? rect.size.height : rect.size.width;
    const float spanY = rectRotated_ ? rect.size.width : rect.size.height;
    const float left = rect.origin.x / wide;
    const float right = (rect.origin.x + spanX) / wide;
    const float top = rect.origin.y / high;
    const float bottom = (rect.origin.y + spanY) / high;
    if (rectRotated_) {
        // The frame's bottom edge lies along the left side of this area and its top edge along the
        // right.
        quad_.bl.texCoords = {left, top};
        quad_.br.texCoords = {left, bottom};
        quad_.tl.texCoords = {right, top};
        quad_.tr.texCoords = {right, bottom};
    } else {
        quad_.bl.texCoords = {left, bottom};
        quad_.br.texCoords = {right, bottom};
        quad_.tl.texCoords = {left, top};
        quad_.tr.texCoords = {right, top};
    }
    // Flips come after the rotation, so they mirror the picture as it is shown, not as it lies in
    // the texture.
    if (flippedX_) {
        std::swap(quad_.bl.texCoords, quad_.br.texCoords);
        std::swap(quad_.tl.texCoords, quad_.tr.texCoords);
    }
    if (flippedY_) {
        std::swap(quad_.bl.texCoords, quad_.tl.texCoords);
        std::swap(quad_.br.texCoords, quad_.tr.texCoords);
    }
}

void Sprite::updateColour() {
    const Color3B colour = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    Color4B vertexColour(colour, opacity);
    if (texture_ && texture_->hasPremultipliedAlpha()) {
        // A premultiplied texture needs the vertex colour scaled by opacity too: 200 at opacity
        // 128 gives 25600 / 255, cut to 100. The product is computed as an int, so it does not
        // overflow a byte.
        vertexColour.r = static_cast<uint8_t>(colour.r * opacity / 255);
        vertexColour.g = static_cast<uint8_t>(colour.g * opacity / 255);
        vertexColour.b = static_cast<uint8_t>(colour.b * opacity / 255);
    }
    quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = vertexColour;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!texture_ || !texture_->getName()) return;
    // The displayed colour and opacity may have changed since the quad was last rebuilt, so they
    // are read again at each draw.
    updateColour();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    command_.init(getGlobalZOrder(), texture_->getName(), state, blendFunc_, &quad_, 1, transform);
    renderer->addCommand(&command_);
}

std::string Sprite::getDescription() const {
    std::ostringstream out;
    out << "<Sprite | Tag = " << getTag() << ", TextureID = " << (texture_ ? texture_->getName() : 0) << ">";
    return out.str();
}

} // namespace cocos2d
