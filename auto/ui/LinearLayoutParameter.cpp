// "LinearLayoutParameter": the placement of a child in a linear layout.
#include "auto/ui/UiClasses.h"

#include "ui/LinearLayoutParameter.h"

using cocos2d::ui::LinearLayoutParameter;

// With only two members the entries are written out in full instead of through a helper macro. The
// script name, the identifier and the member pointer must be kept in step by hand.
#define JSB_UI_LINEARLAYOUTPARAMETER_FUNCTIONS(F)                                                                  \
    F("getGravity", js_cocos2dx_ui_LinearLayoutParameter_getGravity,                                               \
      (jsb::Method<&LinearLayoutParameter::getGravity>))                                                           \
    F("setGravity", js_cocos2dx_ui_LinearLayoutParameter_setGravity,                                               \
      (jsb::Method<&LinearLayoutParameter::setGravity>))

// Has its own "create", because the one on LayoutParameter makes the base kind, which has no
// gravity.
#define JSB_UI_LINEARLAYOUTPARAMETER_STATICS(F)                                                                    \
    F("create", js_cocos2dx_ui_LinearLayoutParameter_create, (jsb::Static<&LinearLayoutParameter::create>))

// LayoutParameter's prototype is the parent, so clone and getLayoutType are inherited and not
// listed again.
JSB_UI_CLASS(LinearLayoutParameter, js_cocos2dx_ui_LayoutParameter_prototype, JSB_UI_LINEARLAYOUTPARAMETER_FUNCTIONS,
             JSB_UI_LINEARLAYOUTPARAMETER_STATICS)
