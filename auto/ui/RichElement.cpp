// "RichElement": one element of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElement.h"

#define JSB_UI_RICHELEMENT_FUNCTIONS(F) JSB_UI_CTOR(RichElement, F)

JSB_UI_CLASS(RichElement, jsb::noParent, JSB_UI_RICHELEMENT_FUNCTIONS, JSB_NO_FUNCTIONS)
