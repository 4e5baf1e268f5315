#pragma once

#include "2d/Scene.h"
#include "actions/ActionCreation.h"

#include <initializer_list>

namespace cocos2d {

class ActionInterval;
class FiniteTimeAction;
class Sequence;

// A scene that brings in its in-scene over a duration. When the director
// starts it (replaceScene, pushScene) the running scene becomes its
// out-scene; at the start the out-scene gets onExitTransitionDidStart and
// the in-scene onEnter, at the end the out-scene onExit and the in-scene
// onEnterTransitionDidFinish. finish hands the in-scene to the director,
// which cleans the out-scene up as a plain replace would. Touches wait while
// a transition runs. Left before its end (another scene replaces it), it
// takes both scenes out with it.
class TransitionScene : public Scene {
public:
    // Which scene moves over the other; codes the kinds do not know act as
    // the default, LEFT_OVER.
    enum class Orientation { LEFT_OVER = 0, RIGHT_OVER = 1, UP_OVER = 0, DOWN_OVER = 1 };

    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    // False without a scene, or with itself as the scene.
    virtual bool initWithDuration(float duration, Scene* scene);
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // Puts both scenes back as they were, shows the in-scene only and hands
    // it to the director. Nothing without an in-scene.
    void finish();
    // Nothing without an in-scene.
    void hideOutShowIn();
    // Whether finish has handed over its in-scene.
    bool isFinished() const { return finished_; }

    // The director's part: the scene that was running as it starts, and
    // whether that scene is cleaned up when the transition ends.
    void setOutScene(Scene* scene, bool sendCleanup);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    // Which scene draws on top: the in-scene unless a kind says otherwise.
    virtual void sceneOrder() { isInSceneOnTop_ = true; }
    // Both scenes drawn in their order.
    void drawScenes(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // The action that calls finish.
    FiniteTimeAction* finishAction();
    // The steps that are there, in order.
    static Sequence* sequenceOf(std::initializer_list<FiniteTimeAction*> steps);

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.0f;
    bool isInSceneOnTop_ = true;
    bool sendCleanupToOut_ = true;
    bool finished_ = false;
};

// A transition with an orientation (see TransitionScene::Orientation).
class TransitionSceneOriented : public TransitionScene {
public:
    static TransitionSceneOriented* create(float duration, Scene* scene, Orientation orientation);
    bool initWithDuration(float duration, Scene* scene, Orientation orientation);
    using TransitionScene::initWithDuration;

protected:
    Orientation orientation_ = Orientation::LEFT_OVER;
};

// A new transition of a kind made with its duration and in-scene, or null.
template <class T>
T* createTransition(float duration, Scene* scene) {
    return createAction<T>([&](T* made) { return made->initWithDuration(duration, scene); });
}

// What transitions that ease their action offer beside being a scene.
class TransitionEaseScene {
public:
    virtual ~TransitionEaseScene() = default;
    virtual ActionInterval* easeActionWithAction(ActionInterval* action) = 0;
};

} // namespace cocos2d
