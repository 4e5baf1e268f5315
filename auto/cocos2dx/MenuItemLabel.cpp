// "MenuItemLabel": a menu item showing a text node.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MenuItemLabel.h"

namespace {

// Both the table's "ctor" entry and the class definition carry this qualified name, while scripts
// see the short one.
constexpr char js_cocos2dx_MenuItemLabel_rootName[] = "cocos2d::MenuItemLabel";

using cocos2d::MenuItemLabel;
using namespace jsb;

} // namespace

// "setString" writes through the current label, so a label that can hold text must have been set
// by "initWithLabel" or "setLabel" first. It also takes over the label's new content size.
// "setDisabledColor" just stores the colour; it shows when the item next goes from enabled to
// disabled.
#define JSB_MENU_ITEM_LABEL_FUNCTIONS(F)                                                                            \
    F("setLabel", js_cocos2dx_MenuItemLabel_setLabel, (Method<&MenuItemLabel::setLabel>))                           \
    F("getDisabledColor", js_cocos2dx_MenuItemLabel_getDisabledColor, (Method<&MenuItemLabel::getDisabledColor>))   \
    F("setString", js_cocos2dx_MenuItemLabel_setString, (Method<&MenuItemLabel::setString>))                        \
    F("initWithLabel", js_cocos2dx_MenuItemLabel_initWithLabel, (Method<&MenuItemLabel::initWithLabel>))            \
    F("setDisabledColor", js_cocos2dx_MenuItemLabel_setDisabledColor, (Method<&MenuItemLabel::setDisabledColor>))   \
    F("getLabel", js_cocos2dx_MenuItemLabel_getLabel, (Method<&MenuItemLabel::getLabel>))                           \
    F("ctor", js_cocos2dx_MenuItemLabel_ctor, (CtorMethod<MenuItemLabel, js_cocos2dx_MenuItemLabel_rootName>))

// The prototype defined here is the parent named by MenuItemAtlasFont and MenuItemFont, so a
// function added to or dropped from the table changes those two as well.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MenuItemLabel, MenuItemLabel)
JSB_DEFINE_CLASS(js_cocos2dx, MenuItemLabel, "MenuItemLabel", MenuItemLabel, "cocos2d::MenuItemLabel",
                 js_cocos2dx_MenuItem_prototype, js_cocos2dx_MenuItemLabel_constructor, JSB_MENU_ITEM_LABEL_FUNCTIONS,
                 JSB_NO_FUNCTIONS)
