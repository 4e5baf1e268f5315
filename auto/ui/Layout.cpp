// "Layout": a widget that holds and places other widgets.
#include "auto/ui/UiClasses.h"

#include "ui/Layout.h"

#define JSB_UI_LAYOUT_FUNCTIONS(F) JSB_UI_CTOR(Layout, F)

JSB_UI_CLASS(Layout, js_cocos2dx_ui_Widget_prototype, JSB_UI_LAYOUT_FUNCTIONS, JSB_NO_FUNCTIONS)
