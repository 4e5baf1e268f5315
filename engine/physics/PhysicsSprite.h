#pragma once

#include "2d/Sprite.h"

#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk.h>

namespace cocos2d {
namespace extension {

// A sprite that follows a physics body: while it has a live body, its
// position is the body's and its rotation the body's angle (unless told to
// ignore it), both when read and when drawn. A body freed under it is
// dropped, and the sprite keeps where it last was; a body made later at the
// same address is not followed.
class PhysicsSprite : public Sprite {
public:
    static PhysicsSprite* create(const std::string& filename);
    static PhysicsSprite* create(const std::string& filename, const Rect& rect);
    static PhysicsSprite* createWithSpriteFrame(SpriteFrame* frame);
    static PhysicsSprite* createWithSpriteFrameName(const std::string& name);

    cpBody* getCPBody() const;
    void setCPBody(cpBody* body);
    bool isIgnoreBodyRotation() const { return ignoreBodyRotation_; }
    void setIgnoreBodyRotation(bool ignore);
    bool isDirty() const { return true; }

    const Vec2& getPosition() const override;
    void getPosition(float* x, float* y) const override;
    float getRotation() const override;
    const Mat4& getNodeToParentTransform() const override;

private:
    // Copies the live body's place into the node; forgets a freed body.
    void follow() const;

    mutable chipmunk62::WatchedObject body_;
    bool ignoreBodyRotation_ = false;
};

} // namespace extension
} // namespace cocos2d
