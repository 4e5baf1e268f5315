// "MenuItemImage": a sprite menu item made from picture files or frames.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MenuItemImage.h"
#include "2d/SpriteFrame.h"

namespace {

// This is used as a template argument, so it has to be a constant with static storage; a local or
// computed string would not compile there.
constexpr char js_cocos2dx_MenuItemImage_rootName[] = "cocos2d::MenuItemImage";

using cocos2d::MenuItemImage;
using namespace jsb;

} // namespace

// The three frame setters wrap the frame in a new sprite and pass it to the matching image setter
// of MenuItemSprite, so old images are replaced by the same path. "initWithNormalImage" takes
// three file names and a callback; an empty name leaves that state without a sprite of its own.
#define JSB_MENU_ITEM_IMAGE_FUNCTIONS(F)                                                                            \
    F("setDisabledSpriteFrame", js_cocos2dx_MenuItemImage_setDisabledSpriteFrame,                                   \
      (Method<&MenuItemImage::setDisabledSpriteFrame>))                                                             \
    F("setSelectedSpriteFrame", js_cocos2dx_MenuItemImage_setSelectedSpriteFrame,                                   \
      (Method<&MenuItemImage::setSelectedSpriteFrame>))                                                             \
    F("setNormalSpriteFrame", js_cocos2dx_MenuItemImage_setNormalSpriteFrame,                                       \
      (Method<&MenuItemImage::setNormalSpriteFrame>))                                                               \
    F("init", js_cocos2dx_MenuItemImage_init, (Method<&MenuItemImage::init>))                                       \
    F("initWithNormalImage", js_cocos2dx_MenuItemImage_initWithNormalImage,                                         \
      (Method<&MenuItemImage::initWithNormalImage>))                                                                \
    F("ctor", js_cocos2dx_MenuItemImage_ctor, (CtorMethod<MenuItemImage, js_cocos2dx_MenuItemImage_rootName>))

// The parent is MenuItemSprite, not MenuItem, so "setNormalImage", "selected" and "unselected"
// also work on an image item. JSB_NO_FUNCTIONS fills the slot for class-level functions with an
// empty list.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MenuItemImage, MenuItemImage)
JSB_DEFINE_CLASS(js_cocos2dx, MenuItemImage, "MenuItemImage", MenuItemImage, "cocos2d::MenuItemImage",
                 js_cocos2dx_MenuItemSprite_prototype, js_cocos2dx_MenuItemImage_constructor,
                 JSB_MENU_ITEM_IMAGE_FUNCTIONS, JSB_NO_FUNCTIONS)
