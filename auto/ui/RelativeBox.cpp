// "RelativeBox": a layout that places its children relative to each other.
#include "auto/ui/UiClasses.h"

#include "ui/Box.h"

#define JSB_UI_RELATIVEBOX_FUNCTIONS(F) JSB_UI_CTOR(RelativeBox, F)

JSB_UI_CLASS(RelativeBox, js_cocos2dx_ui_Layout_prototype, JSB_UI_RELATIVEBOX_FUNCTIONS, JSB_NO_FUNCTIONS)
