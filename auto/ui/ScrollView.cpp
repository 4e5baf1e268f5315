// "ScrollView": a layout whose inner container moves under the finger.
#include "auto/ui/UiClasses.h"

#include "ui/ScrollView.h"

#define JSB_UI_SCROLLVIEW_FUNCTIONS(F) JSB_UI_CTOR(ScrollView, F)

JSB_UI_CLASS(ScrollView, js_cocos2dx_ui_Layout_prototype, JSB_UI_SCROLLVIEW_FUNCTIONS, JSB_NO_FUNCTIONS)
