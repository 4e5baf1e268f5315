// "ControlPotentiometer": a dial over a radial progress timer.
#include "auto/extension/ExtensionClasses.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "extension/ControlPotentiometer.h"

using cocos2d::extension::ControlPotentiometer;
using namespace jsb;

// Macros ignore namespaces, so the DIAL prefix is what keeps these names apart from the other
// controls' lists if several files are compiled as one unit.
#define JSB_EXTENSION_DIAL_METHOD(member, F) JSB_EXTENSION_METHOD(ControlPotentiometer, member, F)

// The underscores in the angle and init entries are part of the native names, not separators; the
// angle member takes four points, two for each line. potentiometerMoved turns the dial by the
// angle from the previous location to the new one, so a drag driven from script has to call
// setPreviousLocation before its first move.
#define JSB_EXTENSION_DIAL_FUNCTIONS(F)                                               \
    JSB_EXTENSION_DIAL_METHOD(setPreviousLocation, F)                                 \
    JSB_EXTENSION_DIAL_METHOD(setValue, F)                                            \
    JSB_EXTENSION_DIAL_METHOD(getProgressTimer, F)                                    \
    JSB_EXTENSION_DIAL_METHOD(getMaximumValue, F)                                     \
    JSB_EXTENSION_DIAL_METHOD(angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint, F) \
    JSB_EXTENSION_DIAL_METHOD(potentiometerBegan, F)                                  \
    JSB_EXTENSION_DIAL_METHOD(setMaximumValue, F)                                     \
    JSB_EXTENSION_DIAL_METHOD(getMinimumValue, F)                                     \
    JSB_EXTENSION_DIAL_METHOD(setThumbSprite, F)                                      \
    JSB_EXTENSION_DIAL_METHOD(getValue, F)                                            \
    JSB_EXTENSION_DIAL_METHOD(getPreviousLocation, F)                                 \
    JSB_EXTENSION_DIAL_METHOD(distanceBetweenPointAndPoint, F)                        \
    JSB_EXTENSION_DIAL_METHOD(potentiometerEnded, F)                                  \
    JSB_EXTENSION_DIAL_METHOD(setProgressTimer, F)                                    \
    JSB_EXTENSION_DIAL_METHOD(setMinimumValue, F)                                     \
    JSB_EXTENSION_DIAL_METHOD(getThumbSprite, F)                                      \
    JSB_EXTENSION_DIAL_METHOD(initWithTrackSprite_ProgressTimer_ThumbSprite, F)       \
    JSB_EXTENSION_DIAL_METHOD(potentiometerMoved, F)                                  \
    JSB_EXTENSION_CTOR(ControlPotentiometer, F)

// Takes three file names, where initWithTrackSprite_ProgressTimer_ThumbSprite takes the finished
// track sprite, timer and thumb.
#define JSB_EXTENSION_DIAL_STATICS(F) \
    F("create", js_cocos2dx_extension_ControlPotentiometer_create, (Static<&ControlPotentiometer::create>))

// Value, limits and drag members belong to this class, while setEnabled and the touch state come
// from Control through its prototype.
JSB_EXTENSION_CLASS(ControlPotentiometer, js_cocos2dx_extension_Control_prototype, JSB_EXTENSION_DIAL_FUNCTIONS,
                    JSB_EXTENSION_DIAL_STATICS)
