/*
 * Draws one scene through a NodeGrid proxy while a grid action distorts it, with the other scene
 * drawn plainly beneath. On entering, the proxy takes the top scene as its target, enters, and
 * runs the effect followed by the finish step and StopGrid. The concrete kinds supply the effect
 * through gridAction. Because the proxy is not added as a child, the transition passes drawing,
 * entering, exiting and cleanup on to it by hand.
 */
#include "2d/TransitionsGrid.h"

#include "2d/NodeGrid.h"
#include "actions/ActionComposite.h"
#include "actions/ActionEase.h"
#include "actions/ActionGrid3D.h"
#include "actions/ActionTiledGrid.h"
#include "app/Director.h"
#include "base/RefPtr.h"

#include <cmath>

namespace cocos2d {

// ---- TransitionGridScene ----

TransitionGridScene::TransitionGridScene() : proxy_(NodeGrid::create()) { proxy_->retain(); }

// Balances the constructor's retain, which keeps the parentless proxy alive.
TransitionGridScene::~TransitionGridScene() { proxy_->release(); }

Size TransitionGridScene::tileCount() const {
    const Size window = Director::getInstance()->getWinSize();
    // A 960 by 640 window gives 1.5 times 12, so 18 by 12 tiles. A very narrow one keeps at least
    // one column, and a zero height counts as square.
    const float aspect = window.height > 0.0f ? window.width / window.height : 1.0f;
    return Size(std::max(1.0f, std::floor(12.0f * aspect)), 12.0f);
}

void TransitionGridScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Scene's drawing is called, not TransitionScene's, because the two scenes are drawn below,
    // one of them through the proxy.
    Scene::draw(renderer, transform, flags);
    // Held as the transition's own drawing holds its scenes.
    const RefPtr<Scene> under(proxiedScene() == inScene_ ? outScene_ : inScene_);
    // When both scenes are the same one, the proxy alone draws it.
    if (under && under.get() != proxiedScene()) under->visit(renderer, transform, flags);
    proxy_->visit(renderer, transform, flags);
}

void TransitionGridScene::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_) return;
    proxy_->setTarget(proxiedScene());
    proxy_->onEnter();
    // The finish step runs while the grid is still active; StopGrid has to come last.
    proxy_->runAction(sequenceOf({gridAction(), finishAction(), StopGrid::create()}));
}

void TransitionGridScene::onExit() {
    TransitionScene::onExit();
    // Without an in-scene onEnter returns before the proxy enters, hence the check. The target is
    // dropped either way, so the proxy stops pointing at a scene after the exit.
    if (proxy_->isRunning()) proxy_->onExit();
    proxy_->setTarget(nullptr);
}

void TransitionGridScene::cleanup() {
    TransitionScene::cleanup();
    proxy_->cleanup();
}

// ---- fading tiles ----

TransitionFadeTR* TransitionFadeTR::create(float duration, Scene* scene) {
    return createTransition<TransitionFadeTR>(duration, scene);
}

ActionInterval* TransitionFadeTR::actionWithSize(const Size& size) { return FadeOutTRTiles::create(duration_, size); }

// The derived fades replace actionWithSize and get their tile count and easing from here.
ActionInterval* TransitionFadeTR::gridAction() { return easeActionWithAction(actionWithSize(tileCount())); }

TransitionFadeBL* TransitionFadeBL::create(float duration, Scene* scene) {
    return createTransition<TransitionFadeBL>(duration, scene);
}

ActionInterval* TransitionFadeBL::actionWithSize(const Size& size) { return FadeOutBLTiles::create(duration_, size); }

TransitionFadeUp* TransitionFadeUp::create(float duration, Scene* scene) {
    return createTransition<TransitionFadeUp>(duration, scene);
}

ActionInterval* TransitionFadeUp::actionWithSize(const Size& size) { return FadeOutUpTiles::create(duration_, size); }

TransitionFadeDown* TransitionFadeDown::create(float duration, Scene* scene) {
    return createTransition<TransitionFadeDown>(duration, scene);
}

ActionInterval* TransitionFadeDown::actionWithSize(const Size& size) {
    return FadeOutDownTiles::create(duration_, size);
}

// ---- TransitionTurnOffTiles ----

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* scene) {
    return createTransition<TransitionTurnOffTiles>(duration, scene);
}

ActionInterval* TransitionTurnOffTiles::gridAction() {
    return easeActionWithAction(TurnOffTiles::create(duration_, tileCount()));
}

// ---- splits ----

TransitionSplitCols* TransitionSplitCols::create(float duration, Scene* scene) {
    return createTransition<TransitionSplitCols>(duration, scene);
}

ActionInterval* TransitionSplitCols::action() { return SplitCols::create(duration_, 3); }

ActionInterval* TransitionSplitCols::easeActionWithAction(ActionInterval* action) {
    return action ? EaseInOut::create(action, 3.0f) : nullptr;
}

ActionInterval* TransitionSplitCols::gridAction() { return easeActionWithAction(action()); }

TransitionSplitRows* TransitionSplitRows::create(float duration, Scene* scene) {
    return createTransition<TransitionSplitRows>(duration, scene);
}

ActionInterval* TransitionSplitRows::action() { return SplitRows::create(duration_, 3); }

// ---- TransitionPageTurn ----

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards) {
    return createAction<TransitionPageTurn>(
        [&](TransitionPageTurn* made) { return made->initWithDuration(duration, scene, backwards); });
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards) {
    // Stored before the base set-up because sceneOrder reads it to choose the top scene: the
    // out-scene forwards, the in-scene backwards.
    back_ = backwards;
    return TransitionScene::initWithDuration(duration, scene);
}

// Backwards the page turns back: the effect runs in reverse.
ActionInterval* TransitionPageTurn::actionWithSize(const Size& size) {
    PageTurn3D* turn = PageTurn3D::create(duration_, size);
    if (!turn || !back_) return turn;
    return ReverseTime::create(turn);
}

ActionInterval* TransitionPageTurn::gridAction() {
    const Size window = Director::getInstance()->getWinSize();
    // The longer side gets 16 cells: a 960 by 640 window uses 16 by 12. A square window counts as
    // upright and gets 12 by 16.
    return actionWithSize(window.width > window.height ? Size(16.0f, 12.0f) : Size(12.0f, 16.0f));
}

} // namespace cocos2d
