// "Menu": a layer of menu items that takes touches one at a time.
// "alignItemsInRows", "alignItemsInColumns" and "_create" come from the
// hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Menu.h"
#include "2d/MenuItem.h"

namespace {

// Binds the Menu class to script, with Layer as its parent prototype. The rows cover filling a
// menu from an array, switching it on or off, and lining up its items along one axis.
constexpr char js_cocos2dx_Menu_rootName[] = "cocos2d::Menu";

using cocos2d::Menu;
using namespace jsb;

} // namespace

// Spacing is chosen by method name and not by an optional argument: the plain align methods use
// the library's default padding, and those ending in "WithPadding" take it from the caller.
#define JSB_MENU_FUNCTIONS(F)                                                                                       \
    F("initWithArray", js_cocos2dx_Menu_initWithArray, (Method<&Menu::initWithArray>))                              \
    F("setEnabled", js_cocos2dx_Menu_setEnabled, (Method<&Menu::setEnabled>))                                       \
    F("alignItemsVertically", js_cocos2dx_Menu_alignItemsVertically, (Method<&Menu::alignItemsVertically>))         \
    F("isEnabled", js_cocos2dx_Menu_isEnabled, (Method<&Menu::isEnabled>))                                          \
    F("alignItemsHorizontallyWithPadding", js_cocos2dx_Menu_alignItemsHorizontallyWithPadding,                      \
      (Method<&Menu::alignItemsHorizontallyWithPadding>))                                                           \
    F("alignItemsVerticallyWithPadding", js_cocos2dx_Menu_alignItemsVerticallyWithPadding,                          \
      (Method<&Menu::alignItemsVerticallyWithPadding>))                                                             \
    F("alignItemsHorizontally", js_cocos2dx_Menu_alignItemsHorizontally, (Method<&Menu::alignItemsHorizontally>))   \
    F("ctor", js_cocos2dx_Menu_ctor, (CtorMethod<Menu, js_cocos2dx_Menu_rootName>))

// The static list is empty for this class, hence JSB_NO_FUNCTIONS in the last place.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Menu, Menu)
JSB_DEFINE_CLASS(js_cocos2dx, Menu, "Menu", Menu, "cocos2d::Menu", js_cocos2dx_Layer_prototype,
                 js_cocos2dx_Menu_constructor, JSB_MENU_FUNCTIONS, JSB_NO_FUNCTIONS)
