// "ScrollView": a layout whose inner container moves under the finger.
#include "auto/ui/UiClasses.h"

#include "ui/ScrollView.h"

using cocos2d::ui::ScrollView;

namespace {

// Binds cocos2d::ui::ScrollView to script as a child of Layout. The function list covers moving
// the inner container, its size, the scroll direction, and the bounce and inertia switches, while
// the statics create a view. The function here backs "createInstance": it takes no arguments and
// returns the result of create() as a Ref*, so a failed creation comes through as null.
cocos2d::Ref* createScrollViewInstance() { return ScrollView::create(); }

} // namespace

// Stringizing and pasting act on the name as written: jumpToTop gives "jumpToTop" and
// js_cocos2dx_ui_ScrollView_jumpToTop. A misspelled name fails to compile, since it also forms the
// member pointer.
#define JSB_UI_SCROLLVIEW_METHOD(member, F) F(#member, js_cocos2dx_ui_ScrollView_##member, (jsb::Method<&ScrollView::member>))

// The "scrollTo" functions move the container over a time that the caller passes, and the "jumpTo"
// functions place it at once. No defaults are given for the time or the other arguments, so this
// list fills in nothing that a script leaves out. The last entry has no trailing backslash; with
// one, the macro would run on into the line that follows.
#define JSB_UI_SCROLLVIEW_FUNCTIONS(F)                                                                             \
    JSB_UI_SCROLLVIEW_METHOD(scrollToTop, F)                                                                       \
    JSB_UI_SCROLLVIEW_METHOD(scrollToPercentHorizontal, F)                                                         \
    JSB_UI_SCROLLVIEW_METHOD(isInertiaScrollEnabled, F)                                                            \
    JSB_UI_SCROLLVIEW_METHOD(scrollToPercentBothDirection, F)                                                      \
    JSB_UI_SCROLLVIEW_METHOD(getDirection, F)                                                                      \
    JSB_UI_SCROLLVIEW_METHOD(scrollToBottomLeft, F)                                                                \
    JSB_UI_SCROLLVIEW_METHOD(getInnerContainer, F)                                                                 \
    JSB_UI_SCROLLVIEW_METHOD(jumpToBottom, F)                                                                      \
    JSB_UI_SCROLLVIEW_METHOD(setDirection, F)                                                                      \
    JSB_UI_SCROLLVIEW_METHOD(scrollToTopLeft, F)                                                                   \
    JSB_UI_SCROLLVIEW_METHOD(jumpToTopRight, F)                                                                    \
    JSB_UI_SCROLLVIEW_METHOD(jumpToBottomLeft, F)                                                                  \
    JSB_UI_SCROLLVIEW_METHOD(setInnerContainerSize, F)                                                             \
    JSB_UI_SCROLLVIEW_METHOD(getInnerContainerSize, F)                                                             \
    JSB_UI_SCROLLVIEW_METHOD(isBounceEnabled, F)                                                                   \
    JSB_UI_SCROLLVIEW_METHOD(jumpToPercentVertical, F)                                                             \
    JSB_UI_SCROLLVIEW_METHOD(setInertiaScrollEnabled, F)                                                           \
    JSB_UI_SCROLLVIEW_METHOD(jumpToTopLeft, F)                                                                     \
    JSB_UI_SCROLLVIEW_METHOD(jumpToPercentHorizontal, F)                                                           \
    JSB_UI_SCROLLVIEW_METHOD(jumpToBottomRight, F)                                                                 \
    JSB_UI_SCROLLVIEW_METHOD(setBounceEnabled, F)                                                                  \
    JSB_UI_SCROLLVIEW_METHOD(jumpToTop, F)                                                                         \
    JSB_UI_SCROLLVIEW_METHOD(scrollToLeft, F)                                                                      \
    JSB_UI_SCROLLVIEW_METHOD(jumpToPercentBothDirection, F)                                                        \
    JSB_UI_SCROLLVIEW_METHOD(scrollToPercentVertical, F)                                                           \
    JSB_UI_SCROLLVIEW_METHOD(scrollToBottom, F)                                                                    \
    JSB_UI_SCROLLVIEW_METHOD(scrollToBottomRight, F)                                                               \
    JSB_UI_SCROLLVIEW_METHOD(jumpToLeft, F)                                                                        \
    JSB_UI_SCROLLVIEW_METHOD(scrollToRight, F)                                                                     \
    JSB_UI_SCROLLVIEW_METHOD(jumpToRight, F)                                                                       \
    JSB_UI_SCROLLVIEW_METHOD(scrollToTopRight, F)                                                                  \
    JSB_UI_CTOR(ScrollView, F)

// Both statics reach ScrollView::create; they differ in the declared result, ScrollView* for
// "create" and Ref* for "createInstance".
#define JSB_UI_SCROLLVIEW_STATICS(F)                                                                               \
    F("create", js_cocos2dx_ui_ScrollView_create, (jsb::Static<&ScrollView::create>))                              \
    F("createInstance", js_cocos2dx_ui_ScrollView_createInstance, (jsb::Static<&createScrollViewInstance>))

// Layout is the parent, so general layout functions belong to its binding and the list above holds
// what concerns scrolling.
JSB_UI_CLASS(ScrollView, js_cocos2dx_ui_Layout_prototype, JSB_UI_SCROLLVIEW_FUNCTIONS, JSB_UI_SCROLLVIEW_STATICS)
