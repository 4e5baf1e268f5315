// "EditBox": a field typed into in the window.
#include "auto/ui/UiClasses.h"

#include "ui/EditBox.h"

#define JSB_UI_EDITBOX_FUNCTIONS(F) JSB_UI_CTOR(EditBox, F)

JSB_UI_CLASS(EditBox, js_cocos2dx_ui_Widget_prototype, JSB_UI_EDITBOX_FUNCTIONS, JSB_NO_FUNCTIONS)
