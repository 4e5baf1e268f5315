// "LayoutParameter": what a widget tells its layout about its placement.
#include "auto/ui/UiClasses.h"

#include "ui/LayoutParameter.h"

JSB_UI_CLASS(LayoutParameter, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
