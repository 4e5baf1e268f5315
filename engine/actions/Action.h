#pragma once

#include "2d/Node.h"
#include "2d/NodeLink.h"
#include "base/Ref.h"
#include "math/Geometry.h"

namespace cocos2d {

// Something that changes a node over time. An action manager starts it on
// its target, steps it every frame with the time passed and stops it once it
// is done. The target is held weakly.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const { return nullptr; }
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) {}
    virtual void update(float time) {}

    Node* getTarget() const { return target_.get(); }
    void setTarget(Node* target) { target_.set(target); }
    Node* getOriginalTarget() const { return originalTarget_.get(); }
    void setOriginalTarget(Node* target) { originalTarget_.set(target); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    NodeLink target_;
    NodeLink originalTarget_;
    int tag_ = INVALID_TAG;
};

// An action with a duration in seconds (never NaN or negative).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration);

protected:
    float duration_ = 0.0f;
};

class ActionInterval;

// Runs an inner action at a factor of its speed. A NaN factor holds it still.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    bool initWithAction(ActionInterval* action, float speed);
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_; }
    void setInnerAction(ActionInterval* action);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // inner.step(dt * speed)
    void step(float dt) override;

private:
    ActionInterval* inner_ = nullptr;
    float speed_ = 1.0f;
};

// Keeps a followed node at the centre of the window by moving the target,
// within a boundary when one is given: the target's position stays between
// -(right - window width) .. -left and -(top - window height) .. -bottom.
class Follow : public Action {
public:
    static Follow* create(Node* followed, const Rect& boundary = Rect::ZERO);
    ~Follow() override;

    bool initWithTarget(Node* followed, const Rect& boundary = Rect::ZERO);
    bool isBoundarySet() const { return boundarySet_; }
    void setBoundarySet(bool value) { boundarySet_ = value; }

    Follow* clone() const override;
    bool isDone() const override;
    void step(float dt) override;

private:
    Node* followed_ = nullptr;
    Rect worldRect_;
    bool boundarySet_ = false;
    bool boundaryFullyCovered_ = false;
    Vec2 halfScreen_;
    float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

} // namespace cocos2d
