// "RelativeLayoutParameter": the placement of a child in a relative layout.
#include "auto/ui/UiClasses.h"

#include "ui/RelativeLayoutParameter.h"

using cocos2d::ui::RelativeLayoutParameter;

// Binds cocos2d::ui::RelativeLayoutParameter to script as a child class of LayoutParameter. The
// macro turns a member name into a list entry, so getAlign gives the script name "getAlign" and
// the adapter Method<&RelativeLayoutParameter::getAlign>.
#define JSB_UI_RELATIVELAYOUTPARAMETER_METHOD(member, F)                                                           \
    F(#member, js_cocos2dx_ui_RelativeLayoutParameter_##member, (jsb::Method<&RelativeLayoutParameter::member>))

// The members come in get and set pairs for three values: the alignment, the parameter's own
// relative name, and the name of the widget it is placed against.
#define JSB_UI_RELATIVELAYOUTPARAMETER_FUNCTIONS(F)                                                                \
    JSB_UI_RELATIVELAYOUTPARAMETER_METHOD(getAlign, F)                                                             \
    JSB_UI_RELATIVELAYOUTPARAMETER_METHOD(setAlign, F)                                                             \
    JSB_UI_RELATIVELAYOUTPARAMETER_METHOD(getRelativeName, F)                                                      \
    JSB_UI_RELATIVELAYOUTPARAMETER_METHOD(setRelativeName, F)                                                      \
    JSB_UI_RELATIVELAYOUTPARAMETER_METHOD(getRelativeToWidgetName, F)                                              \
    JSB_UI_RELATIVELAYOUTPARAMETER_METHOD(setRelativeToWidgetName, F)

// No default arguments are supplied, so "create" has just the C++ signature.
#define JSB_UI_RELATIVELAYOUTPARAMETER_STATICS(F)                                                                  \
    F("create", js_cocos2dx_ui_RelativeLayoutParameter_create, (jsb::Static<&RelativeLayoutParameter::create>))

JSB_UI_CLASS(RelativeLayoutParameter, js_cocos2dx_ui_LayoutParameter_prototype,
             JSB_UI_RELATIVELAYOUTPARAMETER_FUNCTIONS, JSB_UI_RELATIVELAYOUTPARAMETER_STATICS)
