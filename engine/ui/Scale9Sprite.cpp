/*
 * Draws one picture over a node's content size as up to nine textured quads. The create functions
 * and init overloads that take a picture end in initWithTexture, which holds the texture,
 * rectangle and cap insets and gives the node the picture's size. Changes to size, insets or flips
 * just mark the quads stale; draw rebuilds them when marked, colours them and queues one command.
 * A rebuild cuts both axes into three bands and turns pairs of source and target cells into quads.
 * Set a picture before single insets, as they are reckoned from its size.
 */
#include "ui/Scale9Sprite.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "base/Log.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"
#include "ui/Helper.h"

#include <utility>

namespace cocos2d {
namespace ui {

namespace {

// A zero rectangle means "not given": callers then take the whole picture, the middle third, or
// the insets already set.
bool isZero(const Rect& rect) { return rect.equals(Rect()); }

// Where one axis is cut: at the source's insets, and in the target at the
// same distances from its ends, or nearer (in proportion) when the two
// ends do not fit.
struct Cuts {
    // Four rising edges bound three bands: band i runs from entry i to entry i + 1, in points from
    // the left or the top.
    float source[4];
    float target[4];
};

// A length of 90 with ends of 30 over a target of 200 gives target cuts 0, 30, 170, 200: the ends
// keep 30 and the middle takes 140. Over a target of 40 the ends shrink to 20 each and the middle
// band is empty.
Cuts cutAxis(float length, float before, float after, float targetLength) {
    float targetBefore = before;
    float targetAfter = after;
    // The second test keeps the division below from a zero divisor, which two zero ends and a
    // negative target would bring.
    if (before + after > targetLength && before + after > 0.0f) {
        targetBefore = before * targetLength / (before + after);
        // Taken as the remainder, not by a second division, so the two ends meet without a gap or
        // an overlap from rounding.
        targetAfter = targetLength - targetBefore;
    }
    return Cuts{{0.0f, before, length - after, length}, {0.0f, targetBefore, targetLength - targetAfter, targetLength}};
}

// Leaves the first and last bands empty, so of the nine cells just the middle one has a size and
// addQuad drops the rest. The rebuild loop thus serves both modes.
Cuts wholeAxis(float length, float targetLength) {
    return Cuts{{0.0f, 0.0f, length, length}, {0.0f, 0.0f, targetLength, targetLength}};
}

// Premultiplied textures need the tint scaled by the opacity as well: a channel of 200 at opacity
// 128 becomes 200 * 128 / 255 = 100. The product is computed as int, so it does not overflow eight
// bits.
Color4B vertexColour(const Color3B& colour, uint8_t opacity, bool premultiplied) {
    if (!premultiplied) return Color4B(colour, opacity);
    auto channel = [opacity](uint8_t value) { return static_cast<uint8_t>(value * opacity / 255); };
    return Color4B(channel(colour.r), channel(colour.g), channel(colour.b), opacity);
}

} // namespace

// The result is autoreleased: a caller that keeps it must retain it or add it to a parent. The
// member defaults already describe a sprite without a picture, so init is not called.
Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect(), Rect()); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) { return create(file, rect, Rect()); }

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return create(file, Rect(), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    // A failed sprite is already in the autorelease pool, so returning null does not leak it.
    return sprite->initWithFile(file, rect, capInsets) ? sprite : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createWithSpriteFrame(frame, Rect()); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    return sprite->initWithSpriteFrame(frame, capInsets) ? sprite : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrameName(name, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    return sprite->initWithSpriteFrameName(name, capInsets) ? sprite : nullptr;
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Scale9Sprite::~Scale9Sprite() {
    // texture_ is a plain pointer with one reference taken by hand in initWithTexture; sprite_
    // drops its own.
    if (texture_) texture_->release();
}

// Clears the picture and its size but leaves the flips, the state, the slicing switch and the
// blend function as they are.
bool Scale9Sprite::init() {
    sprite_ = nullptr;
    if (texture_) texture_->release();
    texture_ = nullptr;
    rect_ = Rect();
    rotated_ = false;
    originalSize_ = Size();
    capInsets_ = Rect();
    setContentSize(Size());
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file) { return initWithFile(file, Rect(), Rect()); }

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect) { return initWithFile(file, rect, Rect()); }

bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file) {
    return initWithFile(file, Rect(), capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        log("Scale9Sprite: no picture from \"%s\"", file.c_str());
        return false;
    }
    // Measured in points, the unit rect_ is kept in.
    const Rect whole(Vec2::ZERO, texture->getContentSize());
    return initWithTexture(texture, isZero(rect) ? whole : rect, false, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) { return initWithSpriteFrame(frame, Rect()); }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) return false;
    return initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name) { return initWithSpriteFrameName(name, Rect()); }

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!sprite || !sprite->getTexture()) return false;
    // With a zero rectangle the sprite's own rectangle and rotation are taken as a pair and the
    // rotated argument is ignored.
    const bool whole = isZero(rect);
    if (!initWithTexture(sprite->getTexture(), whole ? sprite->getTextureRect() : rect,
                         whole ? sprite->isTextureRectRotated() : rotated, capInsets)) {
        return false;
    }
    // Stored after success, so a failed call keeps the earlier sprite. getSprite hands this object
    // back while it still matches the picture.
    sprite_ = sprite;
    return true;
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, const Rect& capInsets) {
    return initWithSprite(sprite, rect, false, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
    return initWithSprite(sprite, rect, rotated, capInsets);
}

// A trimmed picture shows its trimmed rectangle as the whole picture: the
// offset and the untrimmed size are not used.
bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2&, const Size&,
                        const Rect& capInsets) {
    return initWithSprite(sprite, rect, rotated, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
    // This must be a copy: getPreferredSize returns a reference to the content size, which
    // initWithSprite overwrites.
    const Size preferred = getPreferredSize();
    const bool hadPicture = texture_ != nullptr;
    if (!initWithSprite(sprite, rect, rotated, capInsets)) return false;
    // A first picture has no earlier size worth keeping, so the node stays at the picture's own
    // size.
    if (hadPicture) setPreferredSize(preferred);
    return true;
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2&, const Size&,
                                    const Rect& capInsets) {
    return updateWithSprite(sprite, rect, rotated, capInsets);
}

// The copy starts at the picture's size, not at this node's. Flips, state and a blend function set
// by hand are not passed on.
Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const {
    Scale9Sprite* copy = create();
    if (texture_) copy->initWithTexture(texture_, rect_, rotated_, capInsets);
    copy->setScale9Enabled(scale9Enabled_);
    return copy;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) return;
    // The content size goes back to the frame's size here; a caller that wants another size sets
    // it afterwards.
    initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated(), isZero(capInsets) ? capInsets_ : capInsets);
}

Sprite* Scale9Sprite::getSprite() {
    if (!texture_) return nullptr;
    // The cached sprite is replaced once the texture or the rectangle has moved on. This node
    // holds the sprite, so a caller that keeps it longer must retain it.
    if (!sprite_ || sprite_->getTexture() != texture_ || !sprite_->getTextureRect().equals(rect_)) {
        sprite_ = Sprite::createWithTexture(texture_, rect_, rotated_);
    }
    return sprite_.get();
}

void Scale9Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    quadsDirty_ = true;
}

void Scale9Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    quadsDirty_ = true;
}

void Scale9Sprite::disableCascadeColor() {
    // White is the neutral parent colour, so each child's displayed colour returns to its own
    // before the passing down stops.
    for (Node* child : getChildren()) child->updateDisplayedColor(Color3B::WHITE);
    setCascadeColorEnabled(false);
}

void Scale9Sprite::disableCascadeOpacity() {
    for (Node* child : getChildren()) child->updateDisplayedOpacity(255);
    setCascadeOpacityEnabled(false);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!texture) return false;
    // Retain comes before release because both may be the same texture, as from setTextureRect;
    // the other order could free it in between.
    texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    // Follows the texture's alpha and replaces a blend function set earlier, so setBlendFunc
    // belongs after the picture.
    blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    rect_ = rect;
    rotated_ = rotated;
    // The size of the picture as seen upright, also when it lies rotated in the texture;
    // texCoordAt does the turning.
    originalSize_ = rect.size;
    capInsets_ = capInsets;
    // Also marks the quads stale, which covers the new texture, rectangle and insets.
    setContentSize(originalSize_);
    return true;
}

void Scale9Sprite::setTextureRect(const Rect& rect) {
    if (!texture_) return;
    initWithTexture(texture_, rect, false, capInsets_);
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
    scale9Enabled_ = enabled;
    quadsDirty_ = true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    quadsDirty_ = true;
}

Rect Scale9Sprite::centre() const {
    const float width = originalSize_.width;
    const float height = originalSize_.height;
    // A 90 by 60 picture without insets gives a centre at (30, 20) of size 30 by 20.
    if (isZero(capInsets_)) return Rect(width / 3, height / 3, width / 3, height / 3);
    return Helper::restrictCapInsetRect(capInsets_, originalSize_);
}

float Scale9Sprite::getInsetRight() const {
    const Rect middle = centre();
    return originalSize_.width - middle.origin.x - middle.size.width;
}

float Scale9Sprite::getInsetBottom() const {
    const Rect middle = centre();
    return originalSize_.height - middle.origin.y - middle.size.height;
}

// Turns four distances into the centre rectangle: 10, 5, 20 and 15 on a 100 by 80 picture give
// origin (10, 5) and size 70 by 60.
void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    setCapInsets(Rect(left, top, originalSize_.width - left - right, originalSize_.height - top - bottom));
}

// The other three insets are read from the centre in use, so default thirds become fixed values:
// an inset of 10 on a 90 by 90 picture stores origin (10, 30) and size 50 by 30.
void Scale9Sprite::setInsetLeft(float inset) { setInsets(inset, getInsetTop(), getInsetRight(), getInsetBottom()); }

void Scale9Sprite::setInsetTop(float inset) { setInsets(getInsetLeft(), inset, getInsetRight(), getInsetBottom()); }

void Scale9Sprite::setInsetRight(float inset) { setInsets(getInsetLeft(), getInsetTop(), inset, getInsetBottom()); }

void Scale9Sprite::setInsetBottom(float inset) { setInsets(getInsetLeft(), getInsetTop(), getInsetRight(), inset); }

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    quadsDirty_ = true;
}

// A point of the picture (from its top left) in the texture. A rotated
// picture lies turned a quarter clockwise: its width runs down the texture.
Tex2F Scale9Sprite::texCoordAt(float x, float yFromTop) const {
    // rect_ is in points and the texture's size in pixels, so the scale factor must come in before
    // the division.
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float wide = static_cast<float>(texture_->getPixelsWide());
    const float high = static_cast<float>(texture_->getPixelsHigh());
    if (rotated_) {
        // For a 40 by 20 picture stored at (100, 200), the top left lies at (120, 200) and the
        // bottom left at (100, 200).
        return Tex2F{(rect_.origin.x + rect_.size.height - yFromTop) * scale / wide, (rect_.origin.y + x) * scale / high};
    }
    return Tex2F{(rect_.origin.x + x) * scale / wide, (rect_.origin.y + yFromTop) * scale / high};
}

// A part's place in the node, mirrored across the node's middle when flipped.
Rect Scale9Sprite::mirrored(const Rect& target, const Size& size) const {
    // Moves the part only: in a node 100 wide, a part at 0 of width 30 goes to 70. addQuad
    // reverses what is inside it, and a true mirror image needs both.
    Rect place = target;
    if (flippedX_) place.origin.x = size.width - target.origin.x - target.size.width;
    if (flippedY_) place.origin.y = size.height - target.origin.y - target.size.height;
    return place;
}

// One part: a rectangle of the picture (from its top left) drawn over a
// rectangle of the node (from its bottom left).
void Scale9Sprite::addQuad(const Rect& source, const Rect& target) {
    // Drops the empty bands that both kinds of cut can produce.
    if (target.size.width <= 0.0f || target.size.height <= 0.0f) return;
    const float left = source.origin.x, right = left + source.size.width;
    const float top = source.origin.y, bottom = top + source.size.height;
    float x0 = target.origin.x, x1 = x0 + target.size.width;
    float y0 = target.origin.y, y1 = y0 + target.size.height;
    // The positions swap while the texture coordinates stay, which reverses the picture within the
    // part.
    if (flippedX_) std::swap(x0, x1);
    if (flippedY_) std::swap(y0, y1);
    V3F_C4B_T2F_Quad quad;
    quad.tl.vertices = Vec3(x0, y1, 0);
    quad.bl.vertices = Vec3(x0, y0, 0);
    quad.tr.vertices = Vec3(x1, y1, 0);
    quad.br.vertices = Vec3(x1, y0, 0);
    quad.tl.texCoords = texCoordAt(left, top);
    quad.bl.texCoords = texCoordAt(left, bottom);
    quad.tr.texCoords = texCoordAt(right, top);
    quad.br.texCoords = texCoordAt(right, bottom);
    quads_.push_back(quad);
}

void Scale9Sprite::rebuildQuads() {
    quads_.clear();
    // Cleared even without a texture, since setting one marks the quads again.
    quadsDirty_ = false;
    if (!texture_) return;
    const Size& size = getContentSize();
    const Rect middle = centre();
    const Cuts across = scale9Enabled_ ? cutAxis(originalSize_.width, getInsetLeft(), getInsetRight(), size.width)
                                       : wholeAxis(originalSize_.width, size.width);
    const Cuts down = scale9Enabled_ ? cutAxis(originalSize_.height, middle.origin.y, getInsetBottom(), size.height)
                                     : wholeAxis(originalSize_.height, size.height);
    // With target cuts 0, 30, 70, 100 in a node 100 high, row 0 gets y 100 - 30 = 70 and height
    // 30, the top strip.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect source(across.source[column], down.source[row],
                              across.source[column + 1] - across.source[column],
                              down.source[row + 1] - down.source[row]);
            // Rows run from the top of the picture, the node's y from its bottom.
            const Rect target(across.target[column], size.height - down.target[row + 1],
                              across.target[column + 1] - across.target[column],
                              down.target[row + 1] - down.target[row]);
            addQuad(source, mirrored(target, size));
        }
    }
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!texture_ || !texture_->getName()) return;
    if (quadsDirty_) rebuildQuads();
    if (quads_.empty()) return;
    const Color4B colour = vertexColour(getDisplayedColor(), getDisplayedOpacity(), texture_->hasPremultipliedAlpha());
    // Coloured at each draw, because a change of tint or opacity does not mark the quads stale.
    for (V3F_C4B_T2F_Quad& quad : quads_) quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = colour;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(
        state_ == State::GRAY ? SHADER_POSITION_GRAYSCALE : SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    // The command is given a pointer into quads_, and the renderer a pointer to the command. Both
    // are members so that they outlive this call; quads_ must not change until the queued command
    // has been rendered.
    command_.init(getGlobalZOrder(), texture_->getName(), state, blendFunc_, quads_.data(),
                  static_cast<unsigned int>(quads_.size()), transform);
    renderer->addCommand(&command_);
}

} // namespace ui
} // namespace cocos2d
