// "HBox": a layout that lines its children up from the left.
#include "auto/ui/UiClasses.h"

#include "ui/Box.h"

#define JSB_UI_HBOX_FUNCTIONS(F) JSB_UI_BOX_FUNCTIONS(HBox, F)
#define JSB_UI_HBOX_STATICS(F) JSB_UI_BOX_STATICS(HBox, F)

JSB_UI_CLASS(HBox, js_cocos2dx_ui_Layout_prototype, JSB_UI_HBOX_FUNCTIONS, JSB_UI_HBOX_STATICS)
