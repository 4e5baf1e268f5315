// "LinearLayoutParameter": the placement of a child in a linear layout.
#include "auto/ui/UiClasses.h"

#include "ui/LinearLayoutParameter.h"

JSB_UI_CLASS(LinearLayoutParameter, js_cocos2dx_ui_LayoutParameter_prototype, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
