/*
 * Holds a texture's rectangle for a sprite, with each measure stored in points and in pixels. The
 * static makers take points, turn them into pixels and hand them to the pixel forms of init, whose
 * setters work the points out again. A frame made from a file name starts without a texture and
 * loads it on the first getTexture. Texture changes go through setTexture, which tells
 * SpriteFrameCache so that its filing by texture stays right; only clone sets the field directly.
 */
#include "2d/SpriteFrame.h"

#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

namespace cocos2d {

namespace {

float scaleFactor() { return Director::getInstance()->getContentScaleFactor(); }

Rect scaled(const Rect& rect, float by) {
    return Rect(rect.origin.x * by, rect.origin.y * by, rect.size.width * by, rect.size.height * by);
}

Size scaled(const Size& size, float by) { return Size(size.width * by, size.height * by); }

} // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    // With a factor of 2 a rectangle (10, 20, 30, 40) in points goes on as (20, 40, 60, 80), and
    // setRectInPixels halves it back to the points given here.
    const float s = scaleFactor();
    auto* frame = new SpriteFrame();
    return autoreleasedIf(frame, frame->initWithTextureFilename(filename, scaled(rect, s), rotated, offset * s,
                                                              scaled(originalSize, s)));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    const float s = scaleFactor();
    auto* frame = new SpriteFrame();
    return autoreleasedIf(frame, frame->initWithTexture(texture, scaled(rect, s), rotated, offset * s,
                                                      scaled(originalSize, s)));
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
    const Rect inPixels = scaled(rect, scaleFactor());
    return initWithTexture(texture, inPixels, false, Vec2::ZERO, inPixels.size);
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect) {
    const Rect inPixels = scaled(rect, scaleFactor());
    return initWithTextureFilename(filename, inPixels, false, Vec2::ZERO, inPixels.size);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                  const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    setTexture(texture);
    setPixelGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    // Dropping any earlier texture makes the next getTexture load the new name; the load itself
    // waits until then.
    setTexture(nullptr);
    textureFilename_ = filename;
    setPixelGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

void SpriteFrame::setPixelGeometry(const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    rotated_ = rotated;
    setRectInPixels(rect);
    setOffsetInPixels(offset);
    setOriginalSizeInPixels(originalSize);
}

Texture2D* SpriteFrame::getTexture() {
    // The loaded texture goes through setTexture to be retained and refiled. After a failed load
    // the field is still null, so the next call tries again.
    if (!texture_ && !textureFilename_.empty()) setTexture(Director::getInstance()->getTextureCache()->addImage(textureFilename_));
    return texture_;
}

// The sprite-frame cache files its frames by texture.
void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    // Told last, because the cache reads the new texture from the frame and still has the old one
    // in its own filing.
    SpriteFrameCache::noteTextureChange(this);
}

void SpriteFrame::setRect(const Rect& rect) {
    rect_ = rect;
    // Worked out with the factor of this moment; a later change of the factor does not reach
    // values already stored.
    rectInPixels_ = scaled(rect, scaleFactor());
}

void SpriteFrame::setRectInPixels(const Rect& rect) {
    rectInPixels_ = rect;
    rect_ = scaled(rect, 1.0f / scaleFactor());
}

void SpriteFrame::setOffset(const Vec2& offset) {
    offset_ = offset;
    offsetInPixels_ = offset * scaleFactor();
}

void SpriteFrame::setOffsetInPixels(const Vec2& offset) {
    offsetInPixels_ = offset;
    offset_ = offset * (1.0f / scaleFactor());
}

void SpriteFrame::setOriginalSize(const Size& size) {
    originalSize_ = size;
    originalSizeInPixels_ = scaled(size, scaleFactor());
}

void SpriteFrame::setOriginalSizeInPixels(const Size& size) {
    originalSizeInPixels_ = size;
    originalSize_ = scaled(size, 1.0f / scaleFactor());
}

// The copy takes its own reference to the texture and is in no cache filing yet, so it needs no
// notice. A texture not yet loaded stays so: the copy gets the file name and loads for itself.
// Points are derived anew from the pixels with the present factor.
SpriteFrame* SpriteFrame::clone() const {
    auto* copy = new SpriteFrame();
    copy->texture_ = texture_;
    if (texture_) texture_->retain();
    copy->textureFilename_ = textureFilename_;
    copy->setPixelGeometry(rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
    return static_cast<SpriteFrame*>(copy->autorelease());
}

} // namespace cocos2d
