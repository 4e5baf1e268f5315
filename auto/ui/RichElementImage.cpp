// "RichElementImage": a picture of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElementImage.h"

#define JSB_UI_RICHELEMENTIMAGE_FUNCTIONS(F) JSB_UI_CTOR(RichElementImage, F)

JSB_UI_CLASS(RichElementImage, js_cocos2dx_ui_RichElement_prototype, JSB_UI_RICHELEMENTIMAGE_FUNCTIONS, JSB_NO_FUNCTIONS)
