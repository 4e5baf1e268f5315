// "MenuItemFont": a label item drawn in a system font, with a class-wide
// font for new items. "create" comes from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MenuItemFont.h"

namespace {

// The same text is passed again as a literal to JSB_DEFINE_CLASS below, so a rename has to change
// both.
constexpr char js_cocos2dx_MenuItemFont_rootName[] = "cocos2d::MenuItemFont";

using cocos2d::MenuItemFont;
using namespace jsb;

} // namespace

// These entries act on one item. The script name drops the "Obj" suffix while the generated symbol
// keeps it, which leaves the plain symbol names free for the class-wide table.
#define JSB_MENU_ITEM_FONT_FUNCTIONS(F)                                                                             \
    F("setFontName", js_cocos2dx_MenuItemFont_setFontNameObj, (Method<&MenuItemFont::setFontNameObj>))              \
    F("getFontSize", js_cocos2dx_MenuItemFont_getFontSizeObj, (Method<&MenuItemFont::getFontSizeObj>))              \
    F("setFontSize", js_cocos2dx_MenuItemFont_setFontSizeObj, (Method<&MenuItemFont::setFontSizeObj>))              \
    F("initWithString", js_cocos2dx_MenuItemFont_initWithString, (Method<&MenuItemFont::initWithString>))           \
    F("getFontName", js_cocos2dx_MenuItemFont_getFontNameObj, (Method<&MenuItemFont::getFontNameObj>))              \
    F("ctor", js_cocos2dx_MenuItemFont_ctor, (CtorMethod<MenuItemFont, js_cocos2dx_MenuItemFont_rootName>))

// C++ cannot overload a static and a non-static member on the same parameter list, hence the
// separate "Obj" members. Script has no such clash, because these entries belong to the class and
// the others to its prototype: MenuItemFont.setFontSize(20) sets the size for items made later,
// while item.setFontSize(20) changes that item.
#define JSB_MENU_ITEM_FONT_STATICS(F)                                                                               \
    F("setFontName", js_cocos2dx_MenuItemFont_setFontName, (Static<&MenuItemFont::setFontName>))                    \
    F("getFontSize", js_cocos2dx_MenuItemFont_getFontSize, (Static<&MenuItemFont::getFontSize>))                    \
    F("getFontName", js_cocos2dx_MenuItemFont_getFontName, (Static<&MenuItemFont::getFontName>))                    \
    F("setFontSize", js_cocos2dx_MenuItemFont_setFontSize, (Static<&MenuItemFont::setFontSize>))

// Both tables are passed by name: a function-like macro is not expanded until it is followed by
// its argument list.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MenuItemFont, MenuItemFont)
JSB_DEFINE_CLASS(js_cocos2dx, MenuItemFont, "MenuItemFont", MenuItemFont, "cocos2d::MenuItemFont",
                 js_cocos2dx_MenuItemLabel_prototype, js_cocos2dx_MenuItemFont_constructor,
                 JSB_MENU_ITEM_FONT_FUNCTIONS, JSB_MENU_ITEM_FONT_STATICS)
