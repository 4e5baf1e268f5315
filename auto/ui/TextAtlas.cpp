// "TextAtlas": text from a character map.
#include "auto/ui/UiClasses.h"

#include "ui/TextAtlas.h"

#define JSB_UI_TEXTATLAS_FUNCTIONS(F) JSB_UI_CTOR(TextAtlas, F)

JSB_UI_CLASS(TextAtlas, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXTATLAS_FUNCTIONS, JSB_NO_FUNCTIONS)
