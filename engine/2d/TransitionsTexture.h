#pragma once

#include "2d/TransitionScene.h"

namespace cocos2d {

class ProgressTimer;
class RenderTexture;

// The transitions that draw the scenes into render textures as they start.

// The out-scene's picture fades away over the in-scene's.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    // Only the two pictures draw, not the scenes.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {}
    void onEnter() override;
    void onExit() override;
};

// A picture of one scene shown in a progress timer that runs from one
// percentage to another over the other scene. The plain kind shows no
// timer: it only waits for its end.
class TransitionProgress : public TransitionScene {
public:
    static TransitionProgress* create(float duration, Scene* scene);
    void onEnter() override;
    void onExit() override;

protected:
    void sceneOrder() override { isInSceneOnTop_ = false; }
    // Which scene the timer shows and its course: by default the out-scene
    // from 100 to 0.
    virtual void setupTransition();
    // The timer over the picture; none in the plain kind.
    virtual ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) { return nullptr; }

    Scene* sceneToBeModified_ = nullptr;
    float from_ = 100.0f;
    float to_ = 0.0f;
};

// The out-scene is wiped away by a hand turning counter-clockwise.
class TransitionProgressRadialCCW : public TransitionProgress {
public:
    static TransitionProgressRadialCCW* create(float duration, Scene* scene);

protected:
    ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override;
};

// ... clockwise.
class TransitionProgressRadialCW : public TransitionProgress {
public:
    static TransitionProgressRadialCW* create(float duration, Scene* scene);

protected:
    ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override;
};

// ... by a bar shrinking towards the right.
class TransitionProgressHorizontal : public TransitionProgress {
public:
    static TransitionProgressHorizontal* create(float duration, Scene* scene);

protected:
    ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override;
};

// ... by a bar shrinking towards the bottom.
class TransitionProgressVertical : public TransitionProgress {
public:
    static TransitionProgressVertical* create(float duration, Scene* scene);

protected:
    ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override;
};

// The in-scene grows from the centre over the out-scene.
class TransitionProgressInOut : public TransitionProgress {
public:
    static TransitionProgressInOut* create(float duration, Scene* scene);

protected:
    void sceneOrder() override { isInSceneOnTop_ = false; }
    void setupTransition() override;
    ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override;
};

// The out-scene shrinks into the centre.
class TransitionProgressOutIn : public TransitionProgress {
public:
    static TransitionProgressOutIn* create(float duration, Scene* scene);

protected:
    ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override;
};

} // namespace cocos2d
