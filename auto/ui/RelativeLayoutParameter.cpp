// "RelativeLayoutParameter": the placement of a child in a relative layout.
#include "auto/ui/UiClasses.h"

#include "ui/RelativeLayoutParameter.h"

JSB_UI_CLASS(RelativeLayoutParameter, js_cocos2dx_ui_LayoutParameter_prototype, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
