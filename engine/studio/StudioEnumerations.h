#pragma once

// The enumerations of the editor-format module. Scripts pass and read them as
// plain numbers, so each keeps the values that the editor's files and the
// game scripts written for it use.

namespace cocos2d {
namespace tweenfunc {

// How a key frame moves towards the next: the editor's tween types, linear
// first; -1 is an easing given by its own Bezier parameters.
enum TweenType {
    CUSTOM_EASING = -1,
    Linear,
    Sine_EaseIn, Sine_EaseOut, Sine_EaseInOut,
    Quad_EaseIn, Quad_EaseOut, Quad_EaseInOut,
    Cubic_EaseIn, Cubic_EaseOut, Cubic_EaseInOut,
    Quart_EaseIn, Quart_EaseOut, Quart_EaseInOut,
    Quint_EaseIn, Quint_EaseOut, Quint_EaseInOut,
    Expo_EaseIn, Expo_EaseOut, Expo_EaseInOut,
    Circ_EaseIn, Circ_EaseOut, Circ_EaseInOut,
    Elastic_EaseIn, Elastic_EaseOut, Elastic_EaseInOut,
    Back_EaseIn, Back_EaseOut, Back_EaseInOut,
    Bounce_EaseIn, Bounce_EaseOut, Bounce_EaseInOut,
    TWEEN_EASING_MAX = 10000
};

// A tween type as a file gives it: a number beyond the enumeration's range
// is linear, as every number that names no curve already plays.
inline TweenType tweenTypeOf(long long value) {
    return value >= CUSTOM_EASING && value <= TWEEN_EASING_MAX ? static_cast<TweenType>(value) : Linear;
}

} // namespace tweenfunc
} // namespace cocos2d

namespace cocostudio {
namespace timeline {

// How an inner-action frame plays the node's own timeline.
enum InnerActionType { LoopAction, NoLoopAction, SingleFrame };

} // namespace timeline

// How touches reach an input delegate: all at once or one by one.
enum class TouchDispatchMode { ALL_AT_ONCE, ONE_BY_ONE };

// What an armature's movement event reports: the movement started, ended, or
// ran once more (the numbers scripts receive).
enum MovementEventType { START, COMPLETE, LOOP_COMPLETE };

// What a bone's display shows, as the editor's files number it: a skin of a
// sprite frame, a nested armature, or (not drawn here) a particle system.
enum DisplayType { CS_DISPLAY_SPRITE, CS_DISPLAY_ARMATURE, CS_DISPLAY_PARTICLE, CS_DISPLAY_MAX };

} // namespace cocostudio
