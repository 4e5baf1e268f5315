// "MenuItem": a node of a menu that is selected while pressed and activated
// when tapped. "setCallback" and "create" come from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MenuItem.h"

namespace {

// Binds the MenuItem class to script, with Node as its parent prototype. Its methods let a script
// drive an item through the same steps a menu does: select, unselect and activate.
constexpr char js_cocos2dx_MenuItem_rootName[] = "cocos2d::MenuItem";

using cocos2d::MenuItem;
using namespace jsb;

} // namespace

// "selected" and "unselected" change the state, while "isSelected" asks for it. "activate" runs
// the callback just when the item is enabled. "rect" gives the item's area in its parent's
// coordinates.
#define JSB_MENU_ITEM_FUNCTIONS(F)                                                                                  \
    F("setEnabled", js_cocos2dx_MenuItem_setEnabled, (Method<&MenuItem::setEnabled>))                               \
    F("activate", js_cocos2dx_MenuItem_activate, (Method<&MenuItem::activate>))                                     \
    F("initWithCallback", js_cocos2dx_MenuItem_initWithCallback, (Method<&MenuItem::initWithCallback>))             \
    F("isEnabled", js_cocos2dx_MenuItem_isEnabled, (Method<&MenuItem::isEnabled>))                                  \
    F("selected", js_cocos2dx_MenuItem_selected, (Method<&MenuItem::selected>))                                     \
    F("isSelected", js_cocos2dx_MenuItem_isSelected, (Method<&MenuItem::isSelected>))                               \
    F("unselected", js_cocos2dx_MenuItem_unselected, (Method<&MenuItem::unselected>))                               \
    F("rect", js_cocos2dx_MenuItem_rect, (Method<&MenuItem::rect>))                                                 \
    F("ctor", js_cocos2dx_MenuItem_ctor, (CtorMethod<MenuItem, js_cocos2dx_MenuItem_rootName>))

// Generates the constructor that the class definition names; no static functions are bound in this
// list.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MenuItem, MenuItem)
JSB_DEFINE_CLASS(js_cocos2dx, MenuItem, "MenuItem", MenuItem, "cocos2d::MenuItem", js_cocos2dx_Node_prototype,
                 js_cocos2dx_MenuItem_constructor, JSB_MENU_ITEM_FUNCTIONS, JSB_NO_FUNCTIONS)
