#include "2d/TransitionScene.h"

#include "actions/Action.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "app/Director.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"

#include <cmath>
#include <vector>

namespace cocos2d {

namespace {

void letTouchesThrough(bool enabled) {
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) dispatcher->setEnabled(enabled);
}

// Back at the origin, unscaled and unturned, seen straight on.
void putBack(Node* scene, bool visible) {
    if (!scene) return;
    scene->setVisible(visible);
    scene->setPosition(Vec2::ZERO);
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->setAdditionalTransform(nullptr);
}

} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createTransition<TransitionScene>(duration, scene);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (isRunning()) {
        log("TransitionScene::initWithDuration: a running transition keeps its scenes");
        return false;
    }
    if (!scene || !Scene::init()) return false;
    const LinkSite site{"TransitionScene::initWithDuration", "scene"};
    if (!relinkNode(inScene_, scene, LinkRole::kHeld, site, LinkStage::kWithHolder)) return false;
    duration_ = std::isnan(duration) ? 0.0f : duration;
    sceneOrder();
    return true;
}

bool TransitionScene::setOutScene(Scene* scene, bool sendCleanup) {
    // One that would draw this transition inside itself (or reach too deep) leaves an empty scene.
    const LinkSite site{"TransitionScene::setOutScene", "scene"};
    const bool held = scene && relinkNode(outScene_, scene, LinkRole::kHeld, site, LinkStage::kWithHolder);
    if (!held) relinkNode(outScene_, Scene::create(), LinkRole::kHeld, site, LinkStage::kWithHolder);
    sendCleanupToOut_ = sendCleanup;
    finished_ = false;
    return held;
}

void TransitionScene::finish() {
    if (!inScene_ || finished_) return;
    finishInPlace();
    Director* director = Director::getInstance();
    if (director->getRunningScene() == this) director->replaceScene(inScene_);
}

void TransitionScene::finishInPlace() {
    if (!inScene_ || finished_) return;
    const Vector<Action*> actions(std::move(sceneActions_));
    for (Action* action : actions) {
        if (Node* scene = action->getOriginalTarget()) scene->stopAction(action);
    }
    putBack(inScene_, true);
    if (outScene_ != inScene_) putBack(outScene_, false);
    finished_ = true;
}

void TransitionScene::runOnScene(Scene* scene, Action* action) {
    if (!scene || !action) return;
    sceneActions_.pushBack(action);
    scene->runAction(action);
}

void TransitionScene::hideOutShowIn() {
    if (!inScene_) return;
    inScene_->setVisible(true);
    if (outScene_ && outScene_ != inScene_) outScene_->setVisible(false);
}

void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    Scene::draw(renderer, transform, flags);
    drawScenes(renderer, transform, flags);
}

// Both scenes are held for the drawing: a render inside one (an
// auto-drawing render texture's) runs GLNodes' draws, which may give the
// transition other scenes.
void TransitionScene::drawScenes(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const RefPtr<Scene> under(isInSceneOnTop_ ? outScene_ : inScene_);
    const RefPtr<Scene> over(isInSceneOnTop_ ? inScene_ : outScene_);
    if (under) under->visit(renderer, transform, flags);
    if (over && over.get() != under.get()) over->visit(renderer, transform, flags);
}

// Both scenes are on the stage while the transition is (the out-scene is
// there already when the director starts it). An out-scene that the
// in-scene holds stays on the stage after it.
void TransitionScene::onEnter() {
    Scene::onEnter();
    letTouchesThrough(false);
    if (!inScene_) return;
    const RefPtr<Scene> in(inScene_);
    if (outScene_ && outScene_ != inScene_) {
        settle(outScene_);
        if (!in->holdsOnStage(outScene_)) outScene_->onExitTransitionDidStart();
    }
    inScene_->setVisible(true);
    settle(in.get());
}

// Both scenes leave with it, unless something else keeps them on the stage
// (the in-scene that the director runs next, at the end: it hears that its
// enter finished when it came onto the stage with the transition).
void TransitionScene::onExit() {
    Scene::onExit();
    letTouchesThrough(true);
    if (outScene_ && outScene_ != inScene_) {
        const RefPtr<Scene> out(outScene_);
        settle(out.get());
        out->setVisible(true); // shown again whenever it runs next
    }
    if (!inScene_) return;
    const RefPtr<Scene> in(inScene_);
    settle(in.get());
    if (finished_ && in->isOnStage() && in->enteredWith(this)) in->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (sendCleanupToOut_ && outScene_ && outScene_ != inScene_ && cleanupReaches(outScene_)) outScene_->cleanup();
}

FiniteTimeAction* TransitionScene::finishAction() {
    NodeLink link;
    link.set(this);
    return CallFunc::create([link] {
        if (auto* transition = static_cast<TransitionScene*>(link.get())) transition->finish();
    });
}

Sequence* TransitionScene::sequenceOf(std::initializer_list<FiniteTimeAction*> steps) {
    Vector<FiniteTimeAction*> actions;
    for (FiniteTimeAction* step : steps) {
        if (step) actions.pushBack(step);
    }
    return Sequence::create(actions);
}

TransitionSceneOriented* TransitionSceneOriented::create(float duration, Scene* scene, Orientation orientation) {
    return createAction<TransitionSceneOriented>(
        [&](TransitionSceneOriented* made) { return made->initWithDuration(duration, scene, orientation); });
}

bool TransitionSceneOriented::initWithDuration(float duration, Scene* scene, Orientation orientation) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    orientation_ = orientation;
    return true;
}

} // namespace cocos2d
