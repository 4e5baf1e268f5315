#pragma once

#include "2d/Scene.h"
#include "actions/Action.h"
#include "actions/ActionCreation.h"

#include <initializer_list>

namespace cocos2d {

class ActionInterval;
class FiniteTimeAction;
class Sequence;

// A scene that brings in its in-scene over a duration. When the director
// starts it (replaceScene, pushScene) the running scene becomes its
// out-scene (or, when it cannot hold that scene, leaves at once and an empty
// scene stands in); at the start the out-scene gets onExitTransitionDidStart and
// the in-scene onEnter, at the end the out-scene onExit and the in-scene
// onEnterTransitionDidFinish (each as it leaves the stage or came onto it
// with the transition: not an out-scene that the in-scene holds, nor an
// in-scene on the stage before). finish hands the in-scene to the director,
// which cleans the out-scene up as a plain replace would. Touches wait while
// a transition runs. A scene change asked for while it runs ends it at
// once (finishInPlace) before the change. Left before its end otherwise (the
// director ends), it takes both scenes out with it. No transition draws
// itself: its scene is never itself or a transition that leads back to it.
class TransitionScene : public Scene {
public:
    // Which scene moves over the other; codes the kinds do not know act as
    // the default, LEFT_OVER.
    enum class Orientation { LEFT_OVER = 0, RIGHT_OVER = 1, UP_OVER = 0, DOWN_OVER = 1 };

    static TransitionScene* create(float duration, Scene* scene);

    // False without a scene, with itself or a transition that leads back to
    // it as the scene, and while it runs (it keeps its scenes; logged). Both
    // scenes are linked (see Node::linkNode), so that a scene reaching too
    // deep through a chain of transitions is refused too (logged).
    virtual bool initWithDuration(float duration, Scene* scene);
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // Puts both scenes back as they were, shows the in-scene only and hands
    // it to the director. Nothing without an in-scene.
    void finish();
    // The director's part: finish at once, without the handover (the
    // director takes the in-scene itself). The actions the transition runs on
    // its scenes stop where they are.
    void finishInPlace();
    // Nothing without an in-scene.
    void hideOutShowIn();
    // Whether it has finished: at its end, or ended early by the director.
    bool isFinished() const { return finished_; }

    // The director's part: the scene that was running as it starts, and
    // whether that scene is cleaned up when the transition ends. False when
    // the transition cannot hold it (it leads back to this transition or
    // reaches too deep; logged): an empty scene stands in for it, and the
    // director exits and cleans it up at once, as a change without a
    // transition does.
    bool setOutScene(Scene* scene, bool sendCleanup);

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
    // Runs one of the transition's actions on its in- or out-scene.
    void runOnScene(Scene* scene, Action* action);
    // The steps that are there, in order.
    static Sequence* sequenceOf(std::initializer_list<FiniteTimeAction*> steps);

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.0f;
    bool isInSceneOnTop_ = true;
    bool sendCleanupToOut_ = true;
    bool finished_ = false;

private:
    Vector<Action*> sceneActions_;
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
