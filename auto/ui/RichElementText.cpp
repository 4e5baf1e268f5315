// "RichElementText": a run of text of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElementText.h"

#define JSB_UI_RICHELEMENTTEXT_FUNCTIONS(F) JSB_UI_CTOR(RichElementText, F)

JSB_UI_CLASS(RichElementText, js_cocos2dx_ui_RichElement_prototype, JSB_UI_RICHELEMENTTEXT_FUNCTIONS, JSB_NO_FUNCTIONS)
