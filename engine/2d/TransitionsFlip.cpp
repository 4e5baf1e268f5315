/*
 * Turns one scene away and the other in by orbiting a camera about each, with half the duration
 * for either turn. The kinds differ in azimuth, in the orientation that counts as the first way
 * and in whether they zoom; one shared onEnter reads these through virtual calls and builds both
 * action sequences. The in-scene's sequence carries the finish step, so it decides when the
 * transition ends.
 */
#include "2d/TransitionsFlip.h"

#include "actions/ActionCamera.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionTransform.h"

namespace cocos2d {

// The out-scene's camera goes from the zenith 0 a quarter turn away; the
// in-scene's comes from three quarters (or a quarter) back to a whole turn.
void TransitionFlipScene::onEnter() {
    TransitionSceneOriented::onEnter();
    if (!inScene_ || !outScene_) return;
    const bool first = orientation_ == turningOver();
    const float inDeltaZ = first ? 90.0f : -90.0f;
    const float inAngleZ = first ? 270.0f : 90.0f;
    const float outDeltaZ = first ? 90.0f : -90.0f;
    const float half = duration_ / 2;
    // Hidden until its Show step at half time; otherwise it would be seen while the out-scene is
    // still turning away.
    inScene_->setVisible(false);
    FiniteTimeAction* inTurn = OrbitCamera::create(half, 1, 0, inAngleZ, inDeltaZ, azimuth(), 0);
    FiniteTimeAction* outTurn = OrbitCamera::create(half, 1, 0, 0, outDeltaZ, azimuth(), 0);
    if (zooms()) {
        inScene_->setScale(0.5f);
        inTurn = Spawn::createWithTwoActions(inTurn, ScaleTo::create(half, 1.0f));
        outTurn = Spawn::createWithTwoActions(outTurn, ScaleTo::create(half, 0.5f));
    }
    // With a duration of 1 the in-scene waits 0.5, shows, turns for 0.5 and then finishes. The
    // zoom runs beside the turn in a Spawn, so it adds no time.
    runOnScene(inScene_, sequenceOf({DelayTime::create(half), Show::create(), inTurn, finishAction()}));
    // Hide falls at the same half time as the Show above, and the last delay pads this sequence to
    // the full duration.
    runOnScene(outScene_, sequenceOf({outTurn, Hide::create(), DelayTime::create(half)}));
}

// The two-argument form turns the first way.
#define ENGINE_FLIP_TRANSITION_CREATE(Name, Over)                                                       \
    Name* Name::create(float duration, Scene* scene) {                                                  \
        return create(duration, scene, Orientation::Over);                                              \
    }                                                                                                   \
    Name* Name::create(float duration, Scene* scene, Orientation orientation) {                         \
        return createAction<Name>(                                                                      \
            [&](Name* made) { return made->initWithDuration(duration, scene, orientation); });          \
    }

ENGINE_FLIP_TRANSITION_CREATE(TransitionFlipX, RIGHT_OVER)
ENGINE_FLIP_TRANSITION_CREATE(TransitionFlipY, UP_OVER)
ENGINE_FLIP_TRANSITION_CREATE(TransitionFlipAngular, RIGHT_OVER)
ENGINE_FLIP_TRANSITION_CREATE(TransitionZoomFlipX, RIGHT_OVER)
ENGINE_FLIP_TRANSITION_CREATE(TransitionZoomFlipY, UP_OVER)
ENGINE_FLIP_TRANSITION_CREATE(TransitionZoomFlipAngular, RIGHT_OVER)

} // namespace cocos2d
