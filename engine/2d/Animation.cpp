/*
 * Builds animations as lists of retained frames, each pairing a sprite frame with a length in
 * delay units. The factories allocate an object, run the matching init method and hand the result
 * to autoreleasedIf. Animation keeps a running total of the units beside the list, from which its
 * duration is computed, so code that changes the list must change the total with it.
 */
#include "2d/Animation.h"

#include "2d/SpriteFrame.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

namespace cocos2d {

// ---- AnimationFrame ----

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
    auto* frame = new AnimationFrame();
    return autoreleasedIf(frame, frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo));
}

// Setting null gives up the reference that setSpriteFrame took.
AnimationFrame::~AnimationFrame() { setSpriteFrame(nullptr); }

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
    setSpriteFrame(spriteFrame);
    delayUnits_ = delayUnits;
    userInfo_ = userInfo;
    return true;
}

void AnimationFrame::setSpriteFrame(SpriteFrame* spriteFrame) {
    // The new frame is retained before the old one is released, so setting the frame already held
    // can't destroy it in between.
    if (spriteFrame) spriteFrame->retain();
    if (spriteFrame_) spriteFrame_->release();
    spriteFrame_ = spriteFrame;
}

AnimationFrame* AnimationFrame::clone() const {
    return create(spriteFrame_ ? spriteFrame_->clone() : nullptr, delayUnits_, userInfo_);
}

// ---- Animation ----

Animation* Animation::create() {
    auto* animation = new Animation();
    return autoreleasedIf(animation, animation->init());
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
    auto* animation = new Animation();
    return autoreleasedIf(animation, animation->initWithAnimationFrames(frames, delayPerUnit, loops));
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    auto* animation = new Animation();
    return autoreleasedIf(animation, animation->initWithSpriteFrames(frames, delay, loops));
}

bool Animation::init() { return initWithSpriteFrames(Vector<SpriteFrame*>(), 0.0f, 1); }

bool Animation::initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    // List and total are emptied first because addSpriteFrame appends to both, so a second init
    // replaces the frames instead of adding to them.
    frames_.clear();
    totalDelayUnits_ = 0.0f;
    delayPerUnit_ = delay;
    loops_ = loops;
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    return true;
}

bool Animation::initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                                        unsigned int loops) {
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    setFrames(frames);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Each plain sprite frame lasts exactly one unit, so the delay per unit is its time on screen:
    // three frames at 0.1 give a total of 3 and a duration of 0.3. A null frame adds neither an
    // entry nor a unit.
    frames_.pushBack(AnimationFrame::create(frame, 1.0f, ValueMap()));
    totalDelayUnits_ += 1.0f;
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        log("Animation: no texture from \"%s\"", filename.c_str());
        return false;
    }
    addSpriteFrameWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture) addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames) {
    frames_ = frames;
    // The total is summed afresh from the new list: frames of 1, 2 and 0.5 units give 3.5.
    totalDelayUnits_ = 0.0f;
    for (AnimationFrame* frame : frames_) totalDelayUnits_ += frame->getDelayUnits();
}

Animation* Animation::clone() const {
    auto* copy = new Animation();
    Vector<AnimationFrame*> frames;
    // Frames are cloned along with their sprite frames, so changing a frame of the copy leaves
    // this animation's frame alone.
    for (AnimationFrame* frame : frames_) frames.pushBack(frame->clone());
    copy->initWithAnimationFrames(frames, delayPerUnit_, loops_);
    // The init method has no parameter for this flag, so it is carried over separately.
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return static_cast<Animation*>(copy->autorelease());
}

} // namespace cocos2d
