// "MenuItemToggle": a menu item that steps through its sub-items.
// "_create" comes from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MenuItemToggle.h"

namespace {

// The text needs a fixed address at compile time, because it selects the CtorMethod instance used
// for "ctor".
constexpr char js_cocos2dx_MenuItemToggle_rootName[] = "cocos2d::MenuItemToggle";

using cocos2d::MenuItemToggle;
using namespace jsb;

} // namespace

// Sub-items are numbered from 0, so with three of them the valid indices are 0, 1 and 2.
// "setSelectedIndex" detaches the shown sub-item and adds the new one as the child; passing the
// current index changes nothing. "setSubItems" replaces the list but does not itself switch the
// shown item.
#define JSB_MENU_ITEM_TOGGLE_FUNCTIONS(F)                                                                           \
    F("setSubItems", js_cocos2dx_MenuItemToggle_setSubItems, (Method<&MenuItemToggle::setSubItems>))                \
    F("initWithItem", js_cocos2dx_MenuItemToggle_initWithItem, (Method<&MenuItemToggle::initWithItem>))             \
    F("getSelectedIndex", js_cocos2dx_MenuItemToggle_getSelectedIndex, (Method<&MenuItemToggle::getSelectedIndex>)) \
    F("addSubItem", js_cocos2dx_MenuItemToggle_addSubItem, (Method<&MenuItemToggle::addSubItem>))                   \
    F("getSelectedItem", js_cocos2dx_MenuItemToggle_getSelectedItem, (Method<&MenuItemToggle::getSelectedItem>))    \
    F("setSelectedIndex", js_cocos2dx_MenuItemToggle_setSelectedIndex, (Method<&MenuItemToggle::setSelectedIndex>)) \
    F("ctor", js_cocos2dx_MenuItemToggle_ctor, (CtorMethod<MenuItemToggle, js_cocos2dx_MenuItemToggle_rootName>))

// The parent is MenuItem itself: a toggle holds other items as children and has no label or image
// functions of its own.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MenuItemToggle, MenuItemToggle)
JSB_DEFINE_CLASS(js_cocos2dx, MenuItemToggle, "MenuItemToggle", MenuItemToggle, "cocos2d::MenuItemToggle",
                 js_cocos2dx_MenuItem_prototype, js_cocos2dx_MenuItemToggle_constructor,
                 JSB_MENU_ITEM_TOGGLE_FUNCTIONS, JSB_NO_FUNCTIONS)
