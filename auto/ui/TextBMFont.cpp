// "TextBMFont": text in a bitmap font.
#include "auto/ui/UiClasses.h"

#include "ui/TextBMFont.h"

#define JSB_UI_TEXTBMFONT_FUNCTIONS(F) JSB_UI_CTOR(TextBMFont, F)

JSB_UI_CLASS(TextBMFont, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXTBMFONT_FUNCTIONS, JSB_NO_FUNCTIONS)
