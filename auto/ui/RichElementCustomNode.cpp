// "RichElementCustomNode": a node of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElementCustomNode.h"

#define JSB_UI_RICHELEMENTCUSTOMNODE_FUNCTIONS(F) JSB_UI_CTOR(RichElementCustomNode, F)

JSB_UI_CLASS(RichElementCustomNode, js_cocos2dx_ui_RichElement_prototype, JSB_UI_RICHELEMENTCUSTOMNODE_FUNCTIONS, JSB_NO_FUNCTIONS)
