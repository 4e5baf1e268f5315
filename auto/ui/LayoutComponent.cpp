// "LayoutComponent": a node's placement as a share of its parent's size.
#include "auto/ui/UiClasses.h"

#include "ui/LayoutComponent.h"

#define JSB_UI_LAYOUTCOMPONENT_FUNCTIONS(F) JSB_UI_CTOR(LayoutComponent, F)

JSB_UI_CLASS(LayoutComponent, js_cocos2dx_Component_prototype, JSB_UI_LAYOUTCOMPONENT_FUNCTIONS, JSB_NO_FUNCTIONS)
