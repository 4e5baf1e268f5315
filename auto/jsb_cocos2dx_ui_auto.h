#pragma once

// The generated widget unit: the engine's user-interface classes in "ccui".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the widget classes in "ccui".
void jsb_cocos2dx_ui_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that every prototype of the unit carries.
extern const JSPropertySpec js_cocos2dx_ui_propertyTable[];

// The unit's classes in the order of registration, parents first.
#define JSB_UI_CLASS_LIST(X)                                                                                      \
    X(Widget) X(Layout) X(RelativeBox) X(CheckBox) X(TextAtlas) X(TextBMFont) X(LoadingBar) X(TextField)           \
    X(RichText) X(Scale9Sprite) X(VBox) X(RichElement) X(RichElementCustomNode) X(Slider) X(ScrollView) X(ListView) \
    X(LayoutComponent) X(Button) X(LayoutParameter) X(LinearLayoutParameter) X(ImageView) X(HBox)                 \
    X(RichElementText) X(PageView) X(Helper) X(EditBox) X(Text) X(RichElementImage) X(RelativeLayoutParameter)    \
    X(UICCTextField)

#define JSB_DECLARE_UI_CLASS(Class) JSB_DECLARE_CLASS(js_cocos2dx_ui, Class)
JSB_UI_CLASS_LIST(JSB_DECLARE_UI_CLASS)
