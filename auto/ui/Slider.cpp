// "Slider": a bar with a thumb that sets a share.
#include "auto/ui/UiClasses.h"

#include "ui/Slider.h"

#define JSB_UI_SLIDER_FUNCTIONS(F) JSB_UI_CTOR(Slider, F)

JSB_UI_CLASS(Slider, js_cocos2dx_ui_Widget_prototype, JSB_UI_SLIDER_FUNCTIONS, JSB_NO_FUNCTIONS)
