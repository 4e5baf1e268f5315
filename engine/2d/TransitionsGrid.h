#pragma once

#include "2d/TransitionScene.h"

namespace cocos2d {

class NodeGrid;

// Transitions that draw a scene through a grid effect: a NodeGrid of their
// own (the proxy) draws the out-scene, on top of the in-scene, while the
// effect runs on it; at its end the transition finishes and the grid stops.
class TransitionGridScene : public TransitionScene {
public:
    TransitionGridScene();
    ~TransitionGridScene() override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    void sceneOrder() override { isInSceneOnTop_ = false; }
    // The effect, eased where the kind eases it.
    virtual ActionInterval* gridAction() = 0;
    // The scene the proxy draws: the one on top.
    Scene* proxiedScene() const { return isInSceneOnTop_ ? inScene_ : outScene_; }
    // A grid of about 12 tiles a side, in the window's proportions.
    Size tileCount() const;

    NodeGrid* proxy_ = nullptr;
};

// The out-scene's tiles shrink away from the bottom-left to the top-right.
class TransitionFadeTR : public TransitionGridScene, public TransitionEaseScene {
public:
    static TransitionFadeTR* create(float duration, Scene* scene);
    virtual ActionInterval* actionWithSize(const Size& size);
    ActionInterval* easeActionWithAction(ActionInterval* action) override { return action; }

protected:
    ActionInterval* gridAction() override;
};

// From the top-right to the bottom-left.
class TransitionFadeBL : public TransitionFadeTR {
public:
    static TransitionFadeBL* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;
};

// Row by row from the bottom up.
class TransitionFadeUp : public TransitionFadeTR {
public:
    static TransitionFadeUp* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;
};

// Row by row from the top down.
class TransitionFadeDown : public TransitionFadeTR {
public:
    static TransitionFadeDown* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;
};

// The out-scene's tiles go off one by one in a random order.
class TransitionTurnOffTiles : public TransitionGridScene, public TransitionEaseScene {
public:
    static TransitionTurnOffTiles* create(float duration, Scene* scene);
    ActionInterval* easeActionWithAction(ActionInterval* action) override { return action; }

protected:
    ActionInterval* gridAction() override;
};

// The out-scene splits into three columns that slide off up and down,
// eased in and out, uncovering the in-scene.
class TransitionSplitCols : public TransitionGridScene, public TransitionEaseScene {
public:
    static TransitionSplitCols* create(float duration, Scene* scene);
    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

protected:
    ActionInterval* gridAction() override;
};

// Three rows that slide off left and right.
class TransitionSplitRows : public TransitionSplitCols {
public:
    static TransitionSplitRows* create(float duration, Scene* scene);
    ActionInterval* action() override;
};

// The out-scene turns over like a page, uncovering the in-scene; backwards,
// the in-scene turns back onto the out-scene.
class TransitionPageTurn : public TransitionGridScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
    virtual bool initWithDuration(float duration, Scene* scene, bool backwards);
    bool initWithDuration(float duration, Scene* scene) override { return initWithDuration(duration, scene, false); }
    ActionInterval* actionWithSize(const Size& size);

protected:
    void sceneOrder() override { isInSceneOnTop_ = back_; }
    ActionInterval* gridAction() override;

private:
    bool back_ = false;
};

} // namespace cocos2d
