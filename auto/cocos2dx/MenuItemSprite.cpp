// "MenuItemSprite": a menu item of normal, selected and disabled images.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MenuItemSprite.h"

namespace {

// The constant sits in an unnamed namespace, so it is private to this unit and cannot clash with
// another unit at link time.
constexpr char js_cocos2dx_MenuItemSprite_rootName[] = "cocos2d::MenuItemSprite";

using cocos2d::MenuItemSprite;
using namespace jsb;

} // namespace

// The three images are children of the item, and a setter removes the child it replaces.
// "selected", "unselected" and "setEnabled" work by switching which child is visible: "selected"
// shows the selected image if there is one and otherwise leaves the normal one showing. The item's
// content size follows the normal image, so swapping the selected or disabled image does not alter
// the touch area. "initWithNormalSprite" goes through the same setters.
#define JSB_MENU_ITEM_SPRITE_FUNCTIONS(F)                                                                           \
    F("setEnabled", js_cocos2dx_MenuItemSprite_setEnabled, (Method<&MenuItemSprite::setEnabled>))                   \
    F("selected", js_cocos2dx_MenuItemSprite_selected, (Method<&MenuItemSprite::selected>))                         \
    F("setNormalImage", js_cocos2dx_MenuItemSprite_setNormalImage, (Method<&MenuItemSprite::setNormalImage>))       \
    F("setDisabledImage", js_cocos2dx_MenuItemSprite_setDisabledImage,                                              \
      (Method<&MenuItemSprite::setDisabledImage>))                                                                  \
    F("initWithNormalSprite", js_cocos2dx_MenuItemSprite_initWithNormalSprite,                                      \
      (Method<&MenuItemSprite::initWithNormalSprite>))                                                              \
    F("setSelectedImage", js_cocos2dx_MenuItemSprite_setSelectedImage,                                              \
      (Method<&MenuItemSprite::setSelectedImage>))                                                                  \
    F("getDisabledImage", js_cocos2dx_MenuItemSprite_getDisabledImage,                                              \
      (Method<&MenuItemSprite::getDisabledImage>))                                                                  \
    F("getSelectedImage", js_cocos2dx_MenuItemSprite_getSelectedImage,                                              \
      (Method<&MenuItemSprite::getSelectedImage>))                                                                  \
    F("getNormalImage", js_cocos2dx_MenuItemSprite_getNormalImage, (Method<&MenuItemSprite::getNormalImage>))       \
    F("unselected", js_cocos2dx_MenuItemSprite_unselected, (Method<&MenuItemSprite::unselected>))                   \
    F("ctor", js_cocos2dx_MenuItemSprite_ctor, (CtorMethod<MenuItemSprite, js_cocos2dx_MenuItemSprite_rootName>))

// MenuItemImage names this class's prototype as its parent, so its items rely on the image
// functions in this table. The second macro argument supplies the token used in symbol names and a
// later one is the C++ type; here both happen to be spelled the same.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MenuItemSprite, MenuItemSprite)
JSB_DEFINE_CLASS(js_cocos2dx, MenuItemSprite, "MenuItemSprite", MenuItemSprite, "cocos2d::MenuItemSprite",
                 js_cocos2dx_MenuItem_prototype, js_cocos2dx_MenuItemSprite_constructor,
                 JSB_MENU_ITEM_SPRITE_FUNCTIONS, JSB_NO_FUNCTIONS)
