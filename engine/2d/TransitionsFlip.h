#pragma once

#include "2d/TransitionScene.h"

namespace cocos2d {

// The out-scene turns away edge-on in the first half, then the in-scene
// turns in from edge-on, both seen by an orbiting camera; the zoom forms
// also shrink the out-scene to half and grow the in-scene back. The two-
// argument create turns right (or, for the vertical kinds, up); an
// orientation code a kind does not know turns the other way.
class TransitionFlipScene : public TransitionSceneOriented {
public:
    void onEnter() override;

protected:
    // The camera's azimuth (degrees): 0 turns about the vertical axis, 90
    // about the horizontal one, -45 about a diagonal.
    virtual float azimuth() const = 0;
    // The orientation that turns the first way.
    virtual Orientation turningOver() const { return Orientation::RIGHT_OVER; }
    virtual bool zooms() const { return false; }
};

#define ENGINE_FLIP_TRANSITION(Name, Azimuth, Over, Zooms)                                             \
    class Name : public TransitionFlipScene {                                                          \
    public:                                                                                            \
        static Name* create(float duration, Scene* scene);                                             \
        static Name* create(float duration, Scene* scene, Orientation orientation);                    \
                                                                                                       \
    protected:                                                                                         \
        float azimuth() const override { return Azimuth; }                                             \
        Orientation turningOver() const override { return Orientation::Over; }                         \
        bool zooms() const override { return Zooms; }                                                  \
    };

ENGINE_FLIP_TRANSITION(TransitionFlipX, 0.0f, RIGHT_OVER, false)
ENGINE_FLIP_TRANSITION(TransitionFlipY, 90.0f, UP_OVER, false)
ENGINE_FLIP_TRANSITION(TransitionFlipAngular, -45.0f, RIGHT_OVER, false)
ENGINE_FLIP_TRANSITION(TransitionZoomFlipX, 0.0f, RIGHT_OVER, true)
ENGINE_FLIP_TRANSITION(TransitionZoomFlipY, 90.0f, UP_OVER, true)
ENGINE_FLIP_TRANSITION(TransitionZoomFlipAngular, -45.0f, RIGHT_OVER, true)

#undef ENGINE_FLIP_TRANSITION

} // namespace cocos2d
