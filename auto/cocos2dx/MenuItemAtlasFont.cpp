// "MenuItemAtlasFont": a label item drawn from a character map.
// "create" comes from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MenuItemAtlasFont.h"

namespace {

// A string literal cannot be a template argument, so the name lives in an array with static
// storage, which CtorMethod can take in the table below.
constexpr char js_cocos2dx_MenuItemAtlasFont_rootName[] = "cocos2d::MenuItemAtlasFont";

using cocos2d::MenuItemAtlasFont;
using namespace jsb;

} // namespace

// "initWithString" builds an atlas label from the text, map file, cell size and first character,
// then finishes through MenuItemLabel's initWithLabel. The parentheses round the third argument
// stop the comma inside CtorMethod<...> from splitting it in two.
#define JSB_MENU_ITEM_ATLAS_FONT_FUNCTIONS(F)                                                                       \
    F("initWithString", js_cocos2dx_MenuItemAtlasFont_initWithString,                                               \
      (Method<&MenuItemAtlasFont::initWithString>))                                                                 \
    F("ctor", js_cocos2dx_MenuItemAtlasFont_ctor,                                                                   \
      (CtorMethod<MenuItemAtlasFont, js_cocos2dx_MenuItemAtlasFont_rootName>))

// With MenuItemLabel's prototype as parent, functions such as "setString" and "getLabel" are
// inherited and need no entry here.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MenuItemAtlasFont, MenuItemAtlasFont)
JSB_DEFINE_CLASS(js_cocos2dx, MenuItemAtlasFont, "MenuItemAtlasFont", MenuItemAtlasFont,
                 "cocos2d::MenuItemAtlasFont", js_cocos2dx_MenuItemLabel_prototype,
                 js_cocos2dx_MenuItemAtlasFont_constructor, JSB_MENU_ITEM_ATLAS_FONT_FUNCTIONS, JSB_NO_FUNCTIONS)
