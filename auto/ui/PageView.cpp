// "PageView": a layout of pages turned by swiping.
#include "auto/ui/UiClasses.h"

#include "ui/PageView.h"

#define JSB_UI_PAGEVIEW_FUNCTIONS(F) JSB_UI_CTOR(PageView, F)

JSB_UI_CLASS(PageView, js_cocos2dx_ui_Layout_prototype, JSB_UI_PAGEVIEW_FUNCTIONS, JSB_NO_FUNCTIONS)
