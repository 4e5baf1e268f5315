// "Helper": functions over widget trees, text and cap insets, on the class
// object only (scripts cannot construct it).
#include "auto/ui/UiClasses.h"

#include "2d/Node.h"
#include "ui/Helper.h"
#include "ui/Widget.h"

using cocos2d::ui::Helper;
using namespace jsb;

// Uses Static rather than Method because the members are static functions of Helper: the call
// needs no native object behind the script's "this".
#define JSB_UI_HELPER_STATIC(member, F) F(#member, js_cocos2dx_ui_Helper_##member, (Static<&Helper::member>))

// There is no constructor entry here, in line with the refusing constructor given to the class
// below.
#define JSB_UI_HELPER_STATICS(F)                                                                                   \
    JSB_UI_HELPER_STATIC(getSubStringOfUTF8String, F)                                                              \
    JSB_UI_HELPER_STATIC(changeLayoutSystemActiveState, F)                                                         \
    JSB_UI_HELPER_STATIC(seekActionWidgetByActionTag, F)                                                           \
    JSB_UI_HELPER_STATIC(seekWidgetByName, F)                                                                      \
    JSB_UI_HELPER_STATIC(seekWidgetByTag, F)                                                                       \
    JSB_UI_HELPER_STATIC(restrictCapInsetRect, F)                                                                  \
    JSB_UI_HELPER_STATIC(doLayout, F)

// Spelled with JSB_DEFINE_CLASS because Helper needs what the widget classes do not: a constructor
// that refuses, an empty list of instance functions and no parent prototype.
JSB_DEFINE_CLASS(js_cocos2dx_ui, Helper, "Helper", Helper, "cocos2d::ui::Helper", jsb::noParent, refusingConstructor,
                 JSB_NO_FUNCTIONS, JSB_UI_HELPER_STATICS)
