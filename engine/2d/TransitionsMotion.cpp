/*
 * Animates the scenes' own position, scale, rotation and anchor, or for the fade covers them with
 * a colour layer. In each onEnter the base enters first, then starting values are set, and actions
 * carry them to the end. One sequence per transition ends with finishAction; it has to last as
 * long as the other one, or that would be cut short. The derived move-ins and slide-ins change a
 * start position or a direction and inherit the motion.
 */
#include "2d/TransitionsMotion.h"

#include "2d/LayerColor.h"
#include "actions/ActionAppearance.h"
#include "actions/ActionComposite.h"
#include "actions/ActionCreation.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionMotion.h"
#include "actions/ActionTransform.h"
#include "app/Director.h"

namespace cocos2d {

namespace {

// Names the colour layer so that onExit can find it without a kept pointer.
constexpr int fadeLayerTag = 0xFADE;

Size window() { return Director::getInstance()->getWinSize(); }

void centreAnchor(Node* scene) {
    if (scene) scene->setAnchorPoint(Vec2(0.5f, 0.5f));
}

} // namespace

// ---- TransitionFade ----

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createTransition<TransitionFade>(duration, scene);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAction<TransitionFade>(
        [&](TransitionFade* made) { return made->initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    return initWithDuration(duration, scene, Color3B(0, 0, 0));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    // Alpha starts at 0, so the layer is clear until FadeIn raises it.
    color_ = Color4B(color, 0);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_) return;
    LayerColor* layer = LayerColor::create(color_);
    if (!layer) return;
    // The first half shows the out-scene alone; the swap step brings the in-scene back while the
    // layer is opaque.
    inScene_->setVisible(false);
    addChild(layer, 2, fadeLayerTag);
    // The callback holds a link instead of a raw this and checks what it yields before using it.
    NodeLink link;
    link.set(this);
    auto* swap = CallFunc::create([link] {
        if (auto* transition = static_cast<TransitionScene*>(link.get())) transition->hideOutShowIn();
    });
    // With a duration of 2 the colour is opaque at 1, where the scenes swap unseen, and clear
    // again at 2, where finish runs.
    layer->runAction(
        sequenceOf({FadeIn::create(duration_ / 2), swap, FadeOut::create(duration_ / 2), finishAction()}));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(fadeLayerTag, false);
}

// ---- move-ins ----

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene) {
    return createTransition<TransitionMoveInL>(duration, scene);
}

ActionInterval* TransitionMoveInL::action() { return MoveTo::create(duration_, Vec2::ZERO); }

ActionInterval* TransitionMoveInL::easeActionWithAction(ActionInterval* action) {
    return action ? EaseOut::create(action, 2.0f) : nullptr;
}

// One window width left of the origin: x is -960 in a 960-wide window. The derived kinds replace
// this alone, since the move to the origin suits whatever start they give.
Vec2 TransitionMoveInL::startPosition() const { return Vec2(-window().width, 0.0f); }

void TransitionMoveInL::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_) return;
    // Placed before the action runs, since MoveTo sets out from the position it finds.
    inScene_->setPosition(startPosition());
    runOnScene(inScene_, sequenceOf({easeActionWithAction(action()), finishAction()}));
}

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene) {
    return createTransition<TransitionMoveInR>(duration, scene);
}

Vec2 TransitionMoveInR::startPosition() const { return Vec2(window().width, 0.0f); }

TransitionMoveInT* TransitionMoveInT::create(float duration, Scene* scene) {
    return createTransition<TransitionMoveInT>(duration, scene);
}

Vec2 TransitionMoveInT::startPosition() const { return Vec2(0.0f, window().height); }

TransitionMoveInB* TransitionMoveInB::create(float duration, Scene* scene) {
    return createTransition<TransitionMoveInB>(duration, scene);
}

Vec2 TransitionMoveInB::startPosition() const { return Vec2(0.0f, -window().height); }

// ---- slide-ins ----

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return createTransition<TransitionSlideInL>(duration, scene);
}

float TransitionSlideInL::distance() const {
    const Vec2 way = direction();
    // In a 960 by 640 window a sideways slide covers 959.5 and an upright one 639.5. The test
    // needs a direction along one axis.
    return (way.x != 0.0f ? window().width : window().height) - 0.5f;
}

ActionInterval* TransitionSlideInL::action() { return MoveBy::create(duration_, direction() * distance()); }

ActionInterval* TransitionSlideInL::easeActionWithAction(ActionInterval* action) {
    return action ? EaseOut::create(action, 2.0f) : nullptr;
}

void TransitionSlideInL::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_) return;
    // Sliding right by 959.5, the in-scene goes from -959.5 to 0 while the out-scene goes from 0
    // to 959.5. Start and move share one distance, so the in-scene lands on the origin.
    inScene_->setPosition(direction() * -distance());
    runOnScene(inScene_, easeActionWithAction(action()));
    // A second move is built because an action drives one target at a time. The finish step can
    // ride on this one, as both moves are equally long.
    if (outScene_) runOnScene(outScene_, sequenceOf({easeActionWithAction(action()), finishAction()}));
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return createTransition<TransitionSlideInR>(duration, scene);
}

TransitionSlideInT* TransitionSlideInT::create(float duration, Scene* scene) {
    return createTransition<TransitionSlideInT>(duration, scene);
}

TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* scene) {
    return createTransition<TransitionSlideInB>(duration, scene);
}

// ---- zooms ----

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* scene) {
    return createTransition<TransitionJumpZoom>(duration, scene);
}

void TransitionJumpZoom::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_ || !outScene_) return;
    const Size size = window();
    const float quarter = duration_ / 4;
    // Built anew for each scene: two hops, moving one window width left. In a 960-wide window they
    // are 240 high and take the in-scene from x 960 to 0.
    auto jump = [&] { return JumpBy::create(quarter, Vec2(-size.width, 0.0f), size.width / 4, 2); };
    centreAnchor(inScene_);
    centreAnchor(outScene_);
    inScene_->setScale(0.5f);
    inScene_->setPosition(Vec2(size.width, 0.0f));
    // With a duration of 4 the out-scene shrinks until 1 and jumps until 2; the in-scene waits
    // until 2, lands at 3 and is full size at 4.
    runOnScene(outScene_, sequenceOf({ScaleTo::create(quarter, 0.5f), jump()}));
    runOnScene(inScene_,
               sequenceOf({DelayTime::create(duration_ / 2), jump(), ScaleTo::create(quarter, 1.0f), finishAction()}));
}

TransitionRotoZoom* TransitionRotoZoom::create(float duration, Scene* scene) {
    return createTransition<TransitionRotoZoom>(duration, scene);
}

void TransitionRotoZoom::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_ || !outScene_) return;
    const float half = duration_ / 2;
    centreAnchor(inScene_);
    centreAnchor(outScene_);
    inScene_->setScale(0.001f);
    outScene_->setScale(1.0f);
    runOnScene(outScene_,
               sequenceOf({Spawn::createWithTwoActions(ScaleTo::create(half, 0.001f), RotateBy::create(half, 720.0f)),
                           DelayTime::create(half)}));
    // The turn of -720 degrees is two whole turns, so the in-scene ends as upright as it began.
    runOnScene(inScene_, sequenceOf({DelayTime::create(half),
                                     Spawn::createWithTwoActions(ScaleTo::create(half, 1.0f),
                                                                 RotateBy::create(half, -720.0f)),
                                     finishAction()}));
}

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* scene) {
    return createTransition<TransitionShrinkGrow>(duration, scene);
}

ActionInterval* TransitionShrinkGrow::easeActionWithAction(ActionInterval* action) {
    return action ? EaseOut::create(action, 2.0f) : nullptr;
}

void TransitionShrinkGrow::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_ || !outScene_) return;
    inScene_->setScale(0.001f);
    outScene_->setScale(1.0f);
    // The anchor is the point a scene scales about: in a 960-wide window the in-scene grows from x
    // 640 and the out-scene shrinks towards x 320.
    inScene_->setAnchorPoint(Vec2(2.0f / 3.0f, 0.5f));
    outScene_->setAnchorPoint(Vec2(1.0f / 3.0f, 0.5f));
    runOnScene(inScene_, easeActionWithAction(ScaleTo::create(duration_, 1.0f)));
    runOnScene(outScene_, sequenceOf({easeActionWithAction(ScaleTo::create(duration_, 0.01f)), finishAction()}));
}

} // namespace cocos2d
