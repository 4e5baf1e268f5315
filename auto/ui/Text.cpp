// "Text": a widget that shows text.
#include "auto/ui/UiClasses.h"

#include "ui/Text.h"

#define JSB_UI_TEXT_FUNCTIONS(F) JSB_UI_CTOR(Text, F)

JSB_UI_CLASS(Text, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXT_FUNCTIONS, JSB_NO_FUNCTIONS)
