// "VBox": a layout that lines its children up from the top down.
#include "auto/ui/UiClasses.h"

#include "ui/Box.h"

#define JSB_UI_VBOX_FUNCTIONS(F) JSB_UI_BOX_FUNCTIONS(VBox, F)
#define JSB_UI_VBOX_STATICS(F) JSB_UI_BOX_STATICS(VBox, F)

JSB_UI_CLASS(VBox, js_cocos2dx_ui_Layout_prototype, JSB_UI_VBOX_FUNCTIONS, JSB_UI_VBOX_STATICS)
