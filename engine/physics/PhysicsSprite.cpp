/*
 * Keeps a sprite's node placed and turned as its physics body is, by pulling rather than being
 * pushed. Each overridden getter first calls follow(), which copies the body's position and angle
 * into the node, and then answers from the Sprite base. Setting a body or the rotation flag pulls
 * at once too. The body is held as a watched handle, which follow() checks for life before each
 * use and empties once the body is gone.
 */
#include "physics/PhysicsSprite.h"

#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "physics/Chipmunk62.h"
#include "resources/TextureCache.h"

#include <cmath>

namespace cocos2d {
namespace extension {

namespace {

Texture2D* textureOf(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) log("PhysicsSprite: no texture from \"%s\"", filename.c_str());
    return texture;
}

// Chipmunk turns counter-clockwise in radians, nodes clockwise in degrees.
float degreesOf(cpFloat angle) { return static_cast<float>(-angle * 180.0 / M_PI); }

} // namespace

// The texture is fetched here only for its size, to make a rectangle over the whole of it; the
// other overload asks for it again by name.
PhysicsSprite* PhysicsSprite::create(const std::string& filename) {
    Texture2D* texture = textureOf(filename);
    return texture ? create(filename, Rect(Vec2::ZERO, texture->getContentSize())) : nullptr;
}

PhysicsSprite* PhysicsSprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = textureOf(filename);
    if (!texture) return nullptr;
    auto* sprite = new PhysicsSprite();
    return autoreleasedIf(sprite, sprite->initWithTexture(texture, rect, false));
}

PhysicsSprite* PhysicsSprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* sprite = new PhysicsSprite();
    return autoreleasedIf(sprite, sprite->initWithSpriteFrame(frame));
}

PhysicsSprite* PhysicsSprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Following first drops a freed body, so the caller gets null rather than a dangling pointer.
cpBody* PhysicsSprite::getCPBody() const {
    follow();
    return static_cast<cpBody*>(body_.handle);
}

void PhysicsSprite::setCPBody(cpBody* body) {
    body_ = chipmunk62::watch(body, chipmunk62::Kind::Body);
    follow();
}

// Turning this on leaves the node at the rotation it last had; turning it off takes the body's
// angle at once.
void PhysicsSprite::setIgnoreBodyRotation(bool ignore) {
    ignoreBodyRotation_ = ignore;
    follow();
}

const Vec2& PhysicsSprite::getPosition() const {
    follow();
    return Sprite::getPosition();
}

void PhysicsSprite::getPosition(float* x, float* y) const {
    follow();
    Sprite::getPosition(x, y);
}

float PhysicsSprite::getRotation() const {
    follow();
    return Sprite::getRotation();
}

const Mat4& PhysicsSprite::getNodeToParentTransform() const {
    follow();
    return Sprite::getNodeToParentTransform();
}

// Const because the getters call it, hence the mutable handle and the const_cast. The Sprite::
// calls must stay qualified: this class's own getters would call follow() again without end.
void PhysicsSprite::follow() const {
    if (!body_.handle) return;
    if (!chipmunk62::isStillLive(body_, chipmunk62::Kind::Body)) {
        body_ = {};
        return;
    }
    auto* body = static_cast<cpBody*>(body_.handle);
    auto* self = const_cast<PhysicsSprite*>(this);
    const cpVect place = chipmunk62::cpBodyGetPos(body);
    const Vec2 position(static_cast<float>(place.x), static_cast<float>(place.y));
    if (position != Sprite::getPosition()) self->Sprite::setPosition(position);
    if (ignoreBodyRotation_) return;
    // A body turned by pi/2 gives -90 degrees here.
    const float degrees = degreesOf(chipmunk62::cpBodyGetAngle(body));
    if (degrees != Sprite::getRotation()) self->Sprite::setRotation(degrees);
}

} // namespace extension
} // namespace cocos2d
