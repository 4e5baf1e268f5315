// "ControlSwitch": an on/off switch drawn through a mask.
#include "auto/extension/ExtensionClasses.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "extension/ControlSwitch.h"

using cocos2d::Label;
using cocos2d::Sprite;
using cocos2d::extension::ControlSwitch;
using namespace jsb;

// "initWithMaskSprite" and "create": four sprites (the mask first),
// optionally followed by two labels. "setOn": the state, optionally animated.
#define JSB_EXTENSION_SWITCH_FUNCTIONS(F)                                                                      \
    F("setOn", js_cocos2dx_extension_ControlSwitch_setOn,                                                      \
      (Overloaded<Candidate<JSB_MEMBER(ControlSwitch, setOn, void(bool))>,                                     \
                  Candidate<JSB_MEMBER(ControlSwitch, setOn, void(bool, bool))>>))                             \
    JSB_EXTENSION_METHOD(ControlSwitch, locationFromTouch, F)                                                  \
    JSB_EXTENSION_METHOD(ControlSwitch, isOn, F)                                                               \
    F("initWithMaskSprite", js_cocos2dx_extension_ControlSwitch_initWithMaskSprite,                            \
      (Overloaded<Candidate<JSB_MEMBER(ControlSwitch, initWithMaskSprite,                                      \
                                       bool(Sprite*, Sprite*, Sprite*, Sprite*))>,                             \
                  Candidate<JSB_MEMBER(ControlSwitch, initWithMaskSprite,                                      \
                                       bool(Sprite*, Sprite*, Sprite*, Sprite*, Label*, Label*))>>))           \
    JSB_EXTENSION_METHOD(ControlSwitch, hasMoved, F)                                                           \
    JSB_EXTENSION_CTOR(ControlSwitch, F)

// The two forms differ in count, four against six, so a call with five arguments, one label left
// out, fits neither. After the mask come the on, off and thumb sprites, then the on and off
// labels; within each type a swapped pair goes unnoticed by the conversion. Each create form is
// the counterpart of the initWithMaskSprite form with the same parameters.
#define JSB_EXTENSION_SWITCH_STATICS(F)                                                                        \
    F("create", js_cocos2dx_extension_ControlSwitch_create,                                                     \
      (StaticOverloaded<                                                                                        \
          Candidate<JSB_STATIC_MEMBER(ControlSwitch, create, ControlSwitch*(Sprite*, Sprite*, Sprite*, Sprite*))>, \
          Candidate<JSB_STATIC_MEMBER(ControlSwitch, create,                                                    \
                                      ControlSwitch*(Sprite*, Sprite*, Sprite*, Sprite*, Label*, Label*))>>))

// The comma between two Candidates is the reason for the parentheses around Overloaded in setOn:
// without them F would get four arguments instead of three. The comma in void(bool, bool) needs no
// such care, as it already sits inside those of JSB_MEMBER. Scripts see both setOn forms under one
// name, told apart by one argument or two. Control's prototype must be in place first.
JSB_EXTENSION_CLASS(ControlSwitch, js_cocos2dx_extension_Control_prototype, JSB_EXTENSION_SWITCH_FUNCTIONS,
                    JSB_EXTENSION_SWITCH_STATICS)
