// "LoadingBar": a bar that shows a share of its picture.
#include "auto/ui/UiClasses.h"

#include "ui/LoadingBar.h"

#define JSB_UI_LOADINGBAR_FUNCTIONS(F) JSB_UI_CTOR(LoadingBar, F)

JSB_UI_CLASS(LoadingBar, js_cocos2dx_ui_Widget_prototype, JSB_UI_LOADINGBAR_FUNCTIONS, JSB_NO_FUNCTIONS)
