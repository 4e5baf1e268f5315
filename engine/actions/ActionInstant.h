#pragma once

#include "actions/Action.h"

#include <functional>

namespace cocos2d {

// An action with no duration: its one step updates it with 1.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
};

// visible = true
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float time) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

// visible = false
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float time) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// visible = !visible
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float time) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override { return clone(); }
};

// Takes the target out of its parent, cleaning it up when asked (stopping
// its actions, this one among them).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool isNeedCleanUp = true);
    bool init(bool isNeedCleanUp);
    void update(float time) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override { return clone(); }

private:
    bool isNeedCleanUp_ = true;
};

// position = the given point
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);
    void update(float time) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Vec2 position_;
};

// flippedX = the given value, on a sprite
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool initWithFlipX(bool flipped);
    void update(float time) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool flipped_ = false;
};

// flippedY = the given value, on a sprite
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool initWithFlipY(bool flipped);
    void update(float time) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool flipped_ = false;
};

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    bool initWithFunction(const std::function<void()>& function);
    virtual void execute();
    void update(float time) override { execute(); }
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

private:
    std::function<void()> function_;
};

// Calls a function once with the target.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool initWithFunction(const std::function<void(Node*)>& function);
    void execute() override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> functionN_;
};

} // namespace cocos2d
