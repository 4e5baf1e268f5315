// "PageView": a layout of pages turned by swiping.
#include "auto/ui/UiClasses.h"

#include "ui/PageView.h"

using cocos2d::ui::PageView;

namespace {

// Binds cocos2d::ui::PageView to script: the macro lists below name the functions and statics, and
// JSB_UI_CLASS joins them under the Layout prototype. The function here returns the new view as a
// plain Ref*, which is the difference between the static "createInstance" and the static "create".
// By cocos2d convention the object comes back autoreleased, so code that keeps it has to retain
// it.
cocos2d::Ref* createPageViewInstance() { return PageView::create(); }

} // namespace

// The member name serves as script name, as the tail of the native name and as the C++ member, so
// renaming an entry changes what scripts call.
#define JSB_UI_PAGEVIEW_METHOD(member, F) F(#member, js_cocos2dx_ui_PageView_##member, (jsb::Method<&PageView::member>))

// Keep // comments out of the list: lines joined by a backslash become one line before comments
// are removed, so such a comment would swallow the entries after it.
#define JSB_UI_PAGEVIEW_FUNCTIONS(F)                                                                               \
    JSB_UI_PAGEVIEW_METHOD(addPage, F)                                                                             \
    JSB_UI_PAGEVIEW_METHOD(insertPage, F)                                                                          \
    JSB_UI_PAGEVIEW_METHOD(addWidgetToPage, F)                                                                     \
    JSB_UI_PAGEVIEW_METHOD(removePage, F)                                                                          \
    JSB_UI_PAGEVIEW_METHOD(removePageAtIndex, F)                                                                   \
    JSB_UI_PAGEVIEW_METHOD(removeAllPages, F)                                                                      \
    JSB_UI_PAGEVIEW_METHOD(getPage, F)                                                                             \
    JSB_UI_PAGEVIEW_METHOD(getPages, F)                                                                            \
    JSB_UI_PAGEVIEW_METHOD(getCurPageIndex, F)                                                                     \
    JSB_UI_PAGEVIEW_METHOD(scrollToPage, F)                                                                        \
    JSB_UI_PAGEVIEW_METHOD(setCustomScrollThreshold, F)                                                            \
    JSB_UI_PAGEVIEW_METHOD(getCustomScrollThreshold, F)                                                            \
    JSB_UI_PAGEVIEW_METHOD(setUsingCustomScrollThreshold, F)                                                       \
    JSB_UI_PAGEVIEW_METHOD(isUsingCustomScrollThreshold, F)                                                        \
    JSB_UI_CTOR(PageView, F)

// &PageView::create works as a template argument while "create" has one signature; a second
// overload would make the address ambiguous and call for StaticOverloaded.
#define JSB_UI_PAGEVIEW_STATICS(F)                                                                                 \
    F("create", js_cocos2dx_ui_PageView_create, (jsb::Static<&PageView::create>))                                  \
    F("createInstance", js_cocos2dx_ui_PageView_createInstance, (jsb::Static<&createPageViewInstance>))

JSB_UI_CLASS(PageView, js_cocos2dx_ui_Layout_prototype, JSB_UI_PAGEVIEW_FUNCTIONS, JSB_UI_PAGEVIEW_STATICS)
