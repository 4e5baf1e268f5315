// "Layout": a widget that holds and places other widgets, with a background
// and clipping.
#include "auto/ui/UiClasses.h"

#include "ui/Layout.h"

using cocos2d::Color3B;
using cocos2d::ui::Layout;
using namespace jsb;

namespace {

// Does the same work as "create" but returns the layout as a cocos2d::Ref*. The conversion is
// implicit and needs the complete Layout type from ui/Layout.h.
cocos2d::Ref* createLayoutInstance() { return Layout::create(); }

} // namespace

// Turns a member into its entry: setClippingType becomes the script name "setClippingType" and the
// identifier js_cocos2dx_ui_Layout_setClippingType. It cannot take setBackGroundColor, whose
// address is ambiguous, and it has no place for a default argument, which setBackGroundImage
// needs.
#define JSB_UI_LAYOUT_METHOD(member, F) F(#member, js_cocos2dx_ui_Layout_##member, (Method<&Layout::member>))

// setBackGroundColor is told apart by argument count: two colours reach the first candidate and
// set the start and end of a gradient, one colour reaches the second and sets the plain fill.
// Which of them is drawn depends on setBackGroundColorType. setBackGroundImage called with a name
// alone gets localTexture as its texture kind. requestDoLayout only marks the layout as needing
// work, so children move at a later pass, while forceDoLayout places them before it returns; a
// script that reads positions straight after a change needs the second.
#define JSB_UI_LAYOUT_FUNCTIONS(F)                                                                                 \
    JSB_UI_LAYOUT_METHOD(forceDoLayout, F)                                                                         \
    JSB_UI_LAYOUT_METHOD(requestDoLayout, F)                                                                       \
    JSB_UI_LAYOUT_METHOD(getLayoutType, F)                                                                         \
    JSB_UI_LAYOUT_METHOD(setLayoutType, F)                                                                         \
    JSB_UI_LAYOUT_METHOD(getBackGroundColorType, F)                                                                \
    JSB_UI_LAYOUT_METHOD(setBackGroundColorType, F)                                                                \
    JSB_UI_LAYOUT_METHOD(getBackGroundColor, F)                                                                    \
    F("setBackGroundColor", js_cocos2dx_ui_Layout_setBackGroundColor,                                              \
      (Overloaded<Candidate<JSB_MEMBER(Layout, setBackGroundColor, void(const Color3B&, const Color3B&))>,         \
                  Candidate<JSB_MEMBER(Layout, setBackGroundColor, void(const Color3B&))>>))                       \
    JSB_UI_LAYOUT_METHOD(getBackGroundStartColor, F)                                                               \
    JSB_UI_LAYOUT_METHOD(getBackGroundEndColor, F)                                                                 \
    JSB_UI_LAYOUT_METHOD(getBackGroundColorOpacity, F)                                                             \
    JSB_UI_LAYOUT_METHOD(setBackGroundColorOpacity, F)                                                             \
    JSB_UI_LAYOUT_METHOD(getBackGroundColorVector, F)                                                              \
    JSB_UI_LAYOUT_METHOD(setBackGroundColorVector, F)                                                              \
    F("setBackGroundImage", js_cocos2dx_ui_Layout_setBackGroundImage,                                              \
      (Method<&Layout::setBackGroundImage, localTexture>))                                                         \
    JSB_UI_LAYOUT_METHOD(removeBackGroundImage, F)                                                                 \
    JSB_UI_LAYOUT_METHOD(getBackGroundImageCapInsets, F)                                                           \
    JSB_UI_LAYOUT_METHOD(setBackGroundImageCapInsets, F)                                                           \
    JSB_UI_LAYOUT_METHOD(getBackGroundImageColor, F)                                                               \
    JSB_UI_LAYOUT_METHOD(setBackGroundImageColor, F)                                                               \
    JSB_UI_LAYOUT_METHOD(getBackGroundImageOpacity, F)                                                             \
    JSB_UI_LAYOUT_METHOD(setBackGroundImageOpacity, F)                                                             \
    JSB_UI_LAYOUT_METHOD(getBackGroundImageTextureSize, F)                                                         \
    JSB_UI_LAYOUT_METHOD(isBackGroundImageScale9Enabled, F)                                                        \
    JSB_UI_LAYOUT_METHOD(setBackGroundImageScale9Enabled, F)                                                       \
    JSB_UI_LAYOUT_METHOD(isClippingEnabled, F)                                                                     \
    JSB_UI_LAYOUT_METHOD(setClippingEnabled, F)                                                                    \
    JSB_UI_LAYOUT_METHOD(getClippingType, F)                                                                       \
    JSB_UI_LAYOUT_METHOD(setClippingType, F)                                                                       \
    JSB_UI_LAYOUT_METHOD(isLoopFocus, F)                                                                           \
    JSB_UI_LAYOUT_METHOD(setLoopFocus, F)                                                                          \
    JSB_UI_LAYOUT_METHOD(isPassFocusToChild, F)                                                                    \
    JSB_UI_LAYOUT_METHOD(setPassFocusToChild, F)                                                                   \
    JSB_UI_CTOR(Layout, F)

// The signature Layout*() is spelled out for "create", which ties the binding to the form without
// arguments even if the name gains overloads. "createInstance" goes through the wrapper above,
// whose address is unique already.
#define JSB_UI_LAYOUT_STATICS(F)                                                                                   \
    F("create", js_cocos2dx_ui_Layout_create, (Static<JSB_STATIC_MEMBER(Layout, create, Layout*())>))              \
    F("createInstance", js_cocos2dx_ui_Layout_createInstance, (Static<&createLayoutInstance>))

// Widget is the parent here, and this class is in turn a parent: HBox names
// js_cocos2dx_ui_Layout_prototype. An entry removed or renamed in the list above therefore changes
// what scripts can call on an HBox as well as on a plain layout.
JSB_UI_CLASS(Layout, js_cocos2dx_ui_Widget_prototype, JSB_UI_LAYOUT_FUNCTIONS, JSB_UI_LAYOUT_STATICS)
