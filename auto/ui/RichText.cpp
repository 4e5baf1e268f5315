// "RichText": runs of text, pictures and nodes laid out in lines.
#include "auto/ui/UiClasses.h"

#include "ui/RichText.h"

#define JSB_UI_RICHTEXT_FUNCTIONS(F) JSB_UI_CTOR(RichText, F)

JSB_UI_CLASS(RichText, js_cocos2dx_ui_Widget_prototype, JSB_UI_RICHTEXT_FUNCTIONS, JSB_NO_FUNCTIONS)
