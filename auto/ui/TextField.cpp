// "TextField": a widget that takes typed text.
#include "auto/ui/UiClasses.h"

#include "ui/TextField.h"

#define JSB_UI_TEXTFIELD_FUNCTIONS(F) JSB_UI_CTOR(TextField, F)

JSB_UI_CLASS(TextField, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXTFIELD_FUNCTIONS, JSB_NO_FUNCTIONS)
