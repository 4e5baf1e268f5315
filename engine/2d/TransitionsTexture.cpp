/*
 * Renders scenes into window-sized textures and animates those pictures instead of the scenes. The
 * cross fade stacks two pictures and lowers the upper one's opacity; the progress kinds put one
 * picture in a ProgressTimer and sweep its percentage. setupTransition picks the pictured scene
 * and the sweep's range, and progressTimerNodeWithRenderTexture picks the shape, whose starting
 * percentage has to match that range. onEnter adds the picture nodes under a tag, by which onExit
 * takes them out.
 */
#include "2d/TransitionsTexture.h"

#include "2d/LayerColor.h"
#include "2d/ProgressTimer.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "actions/ActionAppearance.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionProgress.h"
#include "app/Director.h"

namespace cocos2d {

namespace {

constexpr int pictureLayerTag = 0xFADE;
constexpr int timerTag = 0xC0C0;

// A window-sized picture of the scene, centred in the window.
RenderTexture* pictureOf(Scene* scene, bool clearToBlack) {
    Director* director = Director::getInstance();
    const Size size = director->getWinSize();
    RenderTexture* texture =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) return nullptr;
    texture->getSprite()->setAnchorPoint(Vec2(0.5f, 0.5f));
    texture->setPosition(Vec2(size.width / 2, size.height / 2));
    texture->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (clearToBlack) {
        // On an opaque black ground, parts the scene leaves unpainted still hide what lies beneath
        // the picture.
        texture->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    } else {
        texture->begin();
    }
    // Visited between begin and end so that the drawing lands in the texture. Without a scene
    // nothing is drawn, but a picture is still returned.
    if (scene) scene->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    texture->end();
    return texture;
}

} // namespace

// ---- TransitionCrossFade ----

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return createTransition<TransitionCrossFade>(duration, scene);
}

// The in-scene's picture adds to the black; the out-scene's is blended over
// it with an opacity that falls from opaque to clear.
void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_) return;
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));
    RenderTexture* inPicture = pictureOf(inScene_, false);
    RenderTexture* outPicture = pictureOf(outScene_, false);
    // If a part could not be made the transition finishes without a fade, through an action rather
    // than from inside onEnter.
    if (!layer || !inPicture || !outPicture) {
        runAction(finishAction());
        return;
    }
    inPicture->getSprite()->setBlendFunc(BlendFunc{GL_ONE, GL_ONE});
    // At opacity 255 the out-scene's picture covers what is below it, near 128 the two mix about
    // half and half, and at 0 it is gone.
    outPicture->getSprite()->setBlendFunc(BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    layer->addChild(inPicture);
    layer->addChild(outPicture);
    NodeLink link;
    link.set(this);
    auto* swap = CallFunc::create([link] {
        if (auto* transition = static_cast<TransitionScene*>(link.get())) transition->hideOutShowIn();
    });
    // The picture's sprite is no child that enters: the transition runs its fade.
    addChild(layer, 2, pictureLayerTag);
    runAction(sequenceOf(
        {TargetedAction::create(outPicture->getSprite(), FadeTo::create(duration_, 0)), swap, finishAction()}));
}

void TransitionCrossFade::onExit() {
    // The layer goes without cleanup; the fade runs on the transition, not on the layer.
    removeChildByTag(pictureLayerTag, false);
    TransitionScene::onExit();
}

// ---- TransitionProgress and its kinds ----

TransitionProgress* TransitionProgress::create(float duration, Scene* scene) {
    return createTransition<TransitionProgress>(duration, scene);
}

void TransitionProgress::setupTransition() {
    // The default sweep empties a full picture of the out-scene. A kind that reveals the in-scene
    // instead has to change both the scene and the range.
    sceneToBeModified_ = outScene_;
    from_ = 100.0f;
    to_ = 0.0f;
}

void TransitionProgress::onEnter() {
    TransitionScene::onEnter();
    if (!inScene_) return;
    setupTransition();
    // The picture is taken before the out-scene is hidden, because a hidden scene draws nothing
    // when visited.
    RenderTexture* picture = pictureOf(sceneToBeModified_, true);
    // The picture stands for the out-scene from now on.
    if (sceneToBeModified_ == outScene_) hideOutShowIn();
    ProgressTimer* timer = picture ? progressTimerNodeWithRenderTexture(picture) : nullptr;
    if (!timer) {
        runAction(sequenceOf({DelayTime::create(duration_), finishAction()}));
        return;
    }
    timer->runAction(sequenceOf({ProgressFromTo::create(duration_, from_, to_), finishAction()}));
    addChild(timer, 2, timerTag);
}

void TransitionProgress::onExit() {
    // Cleanup is asked for here, since the sweep and its finish step run on the timer itself.
    removeChildByTag(timerTag, true);
    TransitionScene::onExit();
}

namespace {

// A timer over the picture's sprite, centred in the window, at a percentage.
ProgressTimer* timerOver(RenderTexture* texture, ProgressTimer::Type type, float percentage) {
    ProgressTimer* timer = ProgressTimer::create(texture->getSprite());
    if (!timer) return nullptr;
    const Size size = Director::getInstance()->getWinSize();
    timer->setType(type);
    timer->setPercentage(percentage);
    timer->setPosition(Vec2(size.width / 2, size.height / 2));
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    return timer;
}

// The rate says how far the percentage affects width and height; the midpoint is the spot that
// stays put as the bar shrinks.
ProgressTimer* barOver(RenderTexture* texture, float percentage, const Vec2& midpoint, const Vec2& rate) {
    ProgressTimer* timer = timerOver(texture, ProgressTimer::Type::BAR, percentage);
    if (timer) {
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
    }
    return timer;
}

} // namespace

TransitionProgressRadialCCW* TransitionProgressRadialCCW::create(float duration, Scene* scene) {
    return createTransition<TransitionProgressRadialCCW>(duration, scene);
}

ProgressTimer* TransitionProgressRadialCCW::progressTimerNodeWithRenderTexture(RenderTexture* texture) {
    return timerOver(texture, ProgressTimer::Type::RADIAL, 100.0f);
}

TransitionProgressRadialCW* TransitionProgressRadialCW::create(float duration, Scene* scene) {
    return createTransition<TransitionProgressRadialCW>(duration, scene);
}

ProgressTimer* TransitionProgressRadialCW::progressTimerNodeWithRenderTexture(RenderTexture* texture) {
    ProgressTimer* timer = timerOver(texture, ProgressTimer::Type::RADIAL, 100.0f);
    // The same full dial as the counter-clockwise kind, swept the other way round.
    if (timer) timer->setReverseDirection(true);
    return timer;
}

TransitionProgressHorizontal* TransitionProgressHorizontal::create(float duration, Scene* scene) {
    return createTransition<TransitionProgressHorizontal>(duration, scene);
}

ProgressTimer* TransitionProgressHorizontal::progressTimerNodeWithRenderTexture(RenderTexture* texture) {
    // The width alone changes, towards the right edge: at 25 percent the right quarter of the
    // picture is left.
    return barOver(texture, 100.0f, Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f));
}

TransitionProgressVertical* TransitionProgressVertical::create(float duration, Scene* scene) {
    return createTransition<TransitionProgressVertical>(duration, scene);
}

ProgressTimer* TransitionProgressVertical::progressTimerNodeWithRenderTexture(RenderTexture* texture) {
    // The height alone changes, towards the bottom: at 25 percent the bottom quarter is left.
    return barOver(texture, 100.0f, Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
}

TransitionProgressInOut* TransitionProgressInOut::create(float duration, Scene* scene) {
    return createTransition<TransitionProgressInOut>(duration, scene);
}

void TransitionProgressInOut::setupTransition() {
    // The picture is of the in-scene and grows from nothing, so onEnter does not hide the
    // out-scene beforehand.
    sceneToBeModified_ = inScene_;
    from_ = 0.0f;
    to_ = 100.0f;
}

ProgressTimer* TransitionProgressInOut::progressTimerNodeWithRenderTexture(RenderTexture* texture) {
    // Starts at 0 to match from_. Both sides change about the centre: at 50 percent the box is
    // half as wide and half as high, a quarter of the area.
    return barOver(texture, 0.0f, Vec2(0.5f, 0.5f), Vec2(1.0f, 1.0f));
}

TransitionProgressOutIn* TransitionProgressOutIn::create(float duration, Scene* scene) {
    return createTransition<TransitionProgressOutIn>(duration, scene);
}

ProgressTimer* TransitionProgressOutIn::progressTimerNodeWithRenderTexture(RenderTexture* texture) {
    // The same centred box, but starting full, so that a falling percentage closes it onto the
    // middle.
    return barOver(texture, 100.0f, Vec2(0.5f, 0.5f), Vec2(1.0f, 1.0f));
}

} // namespace cocos2d
