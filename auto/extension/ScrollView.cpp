// "ScrollView" of "cc": the extension's scrolling window onto a container
// (not the widget of "ccui").
#include "auto/extension/ExtensionClasses.h"

#include "extension/ScrollView.h"

using cocos2d::Node;
using cocos2d::Ref;
using cocos2d::Size;
using cocos2d::extension::ScrollView;
using namespace jsb;

namespace {

// The container that "create" and "initWithViewSize" give without one.
cocos2d::Node* const scrollViewNoContainer = nullptr;

} // namespace

// Shortens a row to its member name. For example setMaxScale becomes F("setMaxScale",
// js_cocos2dx_extension_ScrollView_setMaxScale,
// (jsb::Method<&cocos2d::extension::ScrollView::setMaxScale>)). The script name, the native
// function's name and the engine member all come from one word, so a row whose script name
// differs, whose member is overloaded or which has default arguments has to be written out in
// full.
#define JSB_EXTENSION_SCROLL_METHOD(member, F) JSB_EXTENSION_METHOD(ScrollView, member, F)

// The table is a macro over F, so the class definition can expand the same rows with whichever F
// it passes. Rows written out in full need more than the member's name. JSB_MEMBER spells the
// signature where it has to be chosen, as for getZoomScale, pause and resume. A value after the
// member pointer stands in for a trailing argument that the script leaves out: setContentOffset(p)
// runs as setContentOffset(p, defaults::no), and initWithViewSize(size) gets a null container.
// setZoomScale lists two candidates, so setZoomScale(2, true) fits the float and bool form and
// setZoomScale(2) the float form.
#define JSB_EXTENSION_SCROLL_FUNCTIONS(F)                                                                     \
    JSB_EXTENSION_SCROLL_METHOD(isClippingToBounds, F)                                                        \
    JSB_EXTENSION_SCROLL_METHOD(setContainer, F)                                                              \
    JSB_EXTENSION_SCROLL_METHOD(setContentOffsetInDuration, F)                                                \
    JSB_EXTENSION_SCROLL_METHOD(setZoomScaleInDuration, F)                                                    \
    JSB_EXTENSION_SCROLL_METHOD(updateTweenAction, F)                                                         \
    JSB_EXTENSION_SCROLL_METHOD(setMaxScale, F)                                                               \
    JSB_EXTENSION_SCROLL_METHOD(hasVisibleParents, F)                                                         \
    JSB_EXTENSION_SCROLL_METHOD(getDirection, F)                                                              \
    JSB_EXTENSION_SCROLL_METHOD(getContainer, F)                                                              \
    JSB_EXTENSION_SCROLL_METHOD(setMinScale, F)                                                               \
    F("getZoomScale", js_cocos2dx_extension_ScrollView_getZoomScale,                                          \
      (Method<JSB_MEMBER(ScrollView, getZoomScale, float())>))                                                \
    JSB_EXTENSION_SCROLL_METHOD(updateInset, F)                                                               \
    F("initWithViewSize", js_cocos2dx_extension_ScrollView_initWithViewSize,                                  \
      (Method<&ScrollView::initWithViewSize, scrollViewNoContainer>))                                         \
    F("pause", js_cocos2dx_extension_ScrollView_pause, (Method<JSB_MEMBER(ScrollView, pause, void(Ref*))>))    \
    JSB_EXTENSION_SCROLL_METHOD(setDirection, F)                                                              \
    JSB_EXTENSION_SCROLL_METHOD(setBounceable, F)                                                             \
    F("setContentOffset", js_cocos2dx_extension_ScrollView_setContentOffset,                                  \
      (Method<&ScrollView::setContentOffset, defaults::no>))                                                  \
    JSB_EXTENSION_SCROLL_METHOD(isDragging, F)                                                                \
    JSB_EXTENSION_SCROLL_METHOD(isTouchEnabled, F)                                                            \
    JSB_EXTENSION_SCROLL_METHOD(isBounceable, F)                                                              \
    JSB_EXTENSION_SCROLL_METHOD(setTouchEnabled, F)                                                           \
    JSB_EXTENSION_SCROLL_METHOD(getContentOffset, F)                                                          \
    F("resume", js_cocos2dx_extension_ScrollView_resume, (Method<JSB_MEMBER(ScrollView, resume, void(Ref*))>)) \
    JSB_EXTENSION_SCROLL_METHOD(setClippingToBounds, F)                                                       \
    JSB_EXTENSION_SCROLL_METHOD(setViewSize, F)                                                               \
    JSB_EXTENSION_SCROLL_METHOD(getViewSize, F)                                                               \
    JSB_EXTENSION_SCROLL_METHOD(maxContainerOffset, F)                                                        \
    JSB_EXTENSION_SCROLL_METHOD(isTouchMoved, F)                                                              \
    JSB_EXTENSION_SCROLL_METHOD(isNodeVisible, F)                                                             \
    JSB_EXTENSION_SCROLL_METHOD(minContainerOffset, F)                                                        \
    F("setZoomScale", js_cocos2dx_extension_ScrollView_setZoomScale,                                          \
      (Overloaded<Candidate<JSB_MEMBER(ScrollView, setZoomScale, void(float, bool))>,                         \
                  Candidate<JSB_MEMBER(ScrollView, setZoomScale, void(float))>>))                             \
    JSB_EXTENSION_CTOR(ScrollView, F)

// "create": nothing, a view size, or a view size and a container.
#define JSB_EXTENSION_SCROLL_STATICS(F)                                                                        \
    F("create", js_cocos2dx_extension_ScrollView_create,                                                        \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(ScrollView, create, ScrollView*())>,                        \
                        Candidate<JSB_STATIC_MEMBER(ScrollView, create, ScrollView*(Size, Node*)),              \
                                  scrollViewNoContainer>>))

// The parent is a class of the core unit, so jsb_cocos2dx_auto_registerAll has to run before this
// class is registered, or the Layer prototype would not be there to inherit from.
// JSB_EXTENSION_CLASS defines the root name ahead of the tables, which the "ctor" row relies on:
// it passes that name as a template argument, and a string literal could not be used there. The
// parentheses round each row's third argument keep the commas between template arguments from
// splitting it into further macro arguments.
JSB_EXTENSION_CLASS(ScrollView, js_cocos2dx_Layer_prototype, JSB_EXTENSION_SCROLL_FUNCTIONS,
                    JSB_EXTENSION_SCROLL_STATICS)
