#pragma once

#include "2d/TransitionScene.h"
#include "base/Types.h"

namespace cocos2d {

// The transitions that move, scale, turn or fade the scenes themselves.

// The out-scene fades into a colour (black by default), then the in-scene
// fades out of it: a colour layer over both goes to opaque in half the time
// and back.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene) override;
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void onEnter() override;
    void onExit() override;

private:
    Color4B color_{0, 0, 0, 0};
};

// The in-scene moves in from the left over the out-scene, eased out.
class TransitionMoveInL : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionMoveInL* create(float duration, Scene* scene);
    // The move to the origin.
    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void onEnter() override;

protected:
    // Where the in-scene starts: a window's width or height off one side.
    virtual Vec2 startPosition() const;
};

class TransitionMoveInR : public TransitionMoveInL {
public:
    static TransitionMoveInR* create(float duration, Scene* scene);

protected:
    Vec2 startPosition() const override;
};

class TransitionMoveInT : public TransitionMoveInL {
public:
    static TransitionMoveInT* create(float duration, Scene* scene);

protected:
    Vec2 startPosition() const override;
};

class TransitionMoveInB : public TransitionMoveInL {
public:
    static TransitionMoveInB* create(float duration, Scene* scene);

protected:
    Vec2 startPosition() const override;
};

// The in-scene slides in from the left pushing the out-scene out, both
// moved by one eased move.
class TransitionSlideInL : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);
    // The move by which both scenes slide.
    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void onEnter() override;

protected:
    void sceneOrder() override { isInSceneOnTop_ = false; }
    // The slide's direction: the unit towards which the scenes move.
    virtual Vec2 direction() const { return Vec2(1.0f, 0.0f); }
    // The slide's length along its direction (a window's side, less half a
    // point so the scenes' edges meet).
    float distance() const;
};

class TransitionSlideInR : public TransitionSlideInL {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    void sceneOrder() override { isInSceneOnTop_ = true; }
    Vec2 direction() const override { return Vec2(-1.0f, 0.0f); }
};

class TransitionSlideInT : public TransitionSlideInL {
public:
    static TransitionSlideInT* create(float duration, Scene* scene);

protected:
    void sceneOrder() override { isInSceneOnTop_ = false; }
    Vec2 direction() const override { return Vec2(0.0f, -1.0f); }
};

class TransitionSlideInB : public TransitionSlideInL {
public:
    static TransitionSlideInB* create(float duration, Scene* scene);

protected:
    void sceneOrder() override { isInSceneOnTop_ = true; }
    Vec2 direction() const override { return Vec2(0.0f, 1.0f); }
};

// The out-scene shrinks to half and jumps off to the left; then the
// in-scene jumps in from the right at half size and grows.
class TransitionJumpZoom : public TransitionScene {
public:
    static TransitionJumpZoom* create(float duration, Scene* scene);
    void onEnter() override;
};

// The out-scene shrinks away spinning twice in the first half; the
// in-scene grows back spinning the other way in the second.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float duration, Scene* scene);
    void onEnter() override;
};

// The out-scene shrinks towards a third of the width while the in-scene
// grows from two thirds, both eased out.
class TransitionShrinkGrow : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionShrinkGrow* create(float duration, Scene* scene);
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void onEnter() override;
};

} // namespace cocos2d
