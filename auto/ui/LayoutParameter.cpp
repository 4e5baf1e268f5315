// "LayoutParameter": what a widget tells its layout about its placement.
#include "auto/ui/UiClasses.h"

#include "ui/LayoutParameter.h"

using cocos2d::ui::LayoutParameter;

// Usable because each member listed below has one overload; clone becomes
// js_cocos2dx_ui_LayoutParameter_clone.
#define JSB_UI_LAYOUTPARAMETER_METHOD(member, F)                                                                   \
    F(#member, js_cocos2dx_ui_LayoutParameter_##member, (jsb::Method<&LayoutParameter::member>))

// clone works through the next two: createCloneInstance makes an empty object of the same kind and
// copyProperties fills it. A script that calls createCloneInstance alone gets default values.
#define JSB_UI_LAYOUTPARAMETER_FUNCTIONS(F)                                                                        \
    JSB_UI_LAYOUTPARAMETER_METHOD(clone, F)                                                                        \
    JSB_UI_LAYOUTPARAMETER_METHOD(createCloneInstance, F)                                                          \
    JSB_UI_LAYOUTPARAMETER_METHOD(copyProperties, F)                                                               \
    JSB_UI_LAYOUTPARAMETER_METHOD(getLayoutType, F)

// The address is taken directly, since create has one form and needs no default.
#define JSB_UI_LAYOUTPARAMETER_STATICS(F)                                                                          \
    F("create", js_cocos2dx_ui_LayoutParameter_create, (jsb::Static<&LayoutParameter::create>))

// The chain of prototypes starts here, hence noParent; LinearLayoutParameter continues it.
JSB_UI_CLASS(LayoutParameter, jsb::noParent, JSB_UI_LAYOUTPARAMETER_FUNCTIONS, JSB_UI_LAYOUTPARAMETER_STATICS)
