// "UICCTextField": the text field that a text-field widget shows.
#include "auto/ui/UiClasses.h"

#include "ui/UICCTextField.h"

JSB_UI_CLASS(UICCTextField, js_cocos2dx_TextFieldTTF_prototype, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
