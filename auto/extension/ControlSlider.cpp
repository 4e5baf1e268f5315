// "ControlSlider": a slider of single-precision values.
#include "auto/extension/ExtensionClasses.h"

#include "2d/Sprite.h"
#include "extension/ControlSlider.h"

using cocos2d::Sprite;
using cocos2d::extension::ControlSlider;
using namespace jsb;

// Hands the member on with its class, which is enough for names that have one native signature.
// initWithSprites has two, so its address alone would be ambiguous; its entry names each signature
// through JSB_MEMBER instead. The sprites go in as background, progress, thumb and, if there is a
// fourth, selected thumb. All have the type Sprite*, so a changed order still converts and shows
// only on screen. The value limits and the allowed limits are separate pairs of members: the first
// span the track, the second narrow how far the thumb may go.
#define JSB_EXTENSION_SLIDER_METHOD(member, F) JSB_EXTENSION_METHOD(ControlSlider, member, F)

// "initWithSprites": three or four sprites.
#define JSB_EXTENSION_SLIDER_FUNCTIONS(F)                                                                     \
    JSB_EXTENSION_SLIDER_METHOD(setBackgroundSprite, F)                                                       \
    JSB_EXTENSION_SLIDER_METHOD(getMaximumAllowedValue, F)                                                    \
    F("initWithSprites", js_cocos2dx_extension_ControlSlider_initWithSprites,                                 \
      (Overloaded<Candidate<JSB_MEMBER(ControlSlider, initWithSprites, bool(Sprite*, Sprite*, Sprite*))>,     \
                  Candidate<JSB_MEMBER(ControlSlider, initWithSprites,                                        \
                                       bool(Sprite*, Sprite*, Sprite*, Sprite*))>>))                          \
    JSB_EXTENSION_SLIDER_METHOD(getMinimumAllowedValue, F)                                                    \
    JSB_EXTENSION_SLIDER_METHOD(getMaximumValue, F)                                                           \
    JSB_EXTENSION_SLIDER_METHOD(getSelectedThumbSprite, F)                                                    \
    JSB_EXTENSION_SLIDER_METHOD(setProgressSprite, F)                                                         \
    JSB_EXTENSION_SLIDER_METHOD(setMaximumValue, F)                                                           \
    JSB_EXTENSION_SLIDER_METHOD(getMinimumValue, F)                                                           \
    JSB_EXTENSION_SLIDER_METHOD(setThumbSprite, F)                                                            \
    JSB_EXTENSION_SLIDER_METHOD(getValue, F)                                                                  \
    JSB_EXTENSION_SLIDER_METHOD(getBackgroundSprite, F)                                                       \
    JSB_EXTENSION_SLIDER_METHOD(getThumbSprite, F)                                                            \
    JSB_EXTENSION_SLIDER_METHOD(setValue, F)                                                                  \
    JSB_EXTENSION_SLIDER_METHOD(locationFromTouch, F)                                                         \
    JSB_EXTENSION_SLIDER_METHOD(setMinimumValue, F)                                                           \
    JSB_EXTENSION_SLIDER_METHOD(setMinimumAllowedValue, F)                                                    \
    JSB_EXTENSION_SLIDER_METHOD(getProgressSprite, F)                                                         \
    JSB_EXTENSION_SLIDER_METHOD(setSelectedThumbSprite, F)                                                    \
    JSB_EXTENSION_SLIDER_METHOD(setMaximumAllowedValue, F)                                                    \
    JSB_EXTENSION_CTOR(ControlSlider, F)

// "create": three arguments try sprites first, then file names; four try
// file names first, then sprites.
#define JSB_EXTENSION_SLIDER_STATICS(F)                                                                       \
    F("create", js_cocos2dx_extension_ControlSlider_create,                                                    \
      (StaticOverloaded<                                                                                       \
          Candidate<JSB_STATIC_MEMBER(ControlSlider, create, ControlSlider*(Sprite*, Sprite*, Sprite*))>,      \
          Candidate<JSB_STATIC_MEMBER(ControlSlider, create,                                                   \
                                      ControlSlider*(const char*, const char*, const char*))>,                 \
          Candidate<JSB_STATIC_MEMBER(ControlSlider, create,                                                   \
                                      ControlSlider*(const char*, const char*, const char*, const char*))>,    \
          Candidate<JSB_STATIC_MEMBER(ControlSlider, create,                                                   \
                                      ControlSlider*(Sprite*, Sprite*, Sprite*, Sprite*))>>))

// The third argument of the create entry is wrapped in parentheses because the preprocessor splits
// on commas and does not see angle brackets: the four candidates are parted by three commas, so
// without them F would get six arguments instead of three. Commas within a signature are already
// shielded by the JSB_STATIC_MEMBER parentheses. A call with three arguments never reaches a
// four-argument form; within one count the listed order decides which form is tried first, so
// moving a Candidate can change the function a call ends in.
JSB_EXTENSION_CLASS(ControlSlider, js_cocos2dx_extension_Control_prototype, JSB_EXTENSION_SLIDER_FUNCTIONS,
                    JSB_EXTENSION_SLIDER_STATICS)
