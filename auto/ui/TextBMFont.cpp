// "TextBMFont": a widget that shows text in a bitmap font.
#include "auto/ui/UiClasses.h"

#include "ui/TextBMFont.h"

using cocos2d::ui::TextBMFont;

namespace {

// Offers the bitmap font widget to scripts: the method table and the static table below stay
// unexpanded until JSB_UI_CLASS at the end takes them. The function gives "createInstance" a
// single address to bind, because create has two overloads and its bare address would not say
// which one is meant. The result is handed on as a plain Ref pointer.
cocos2d::Ref* createTextBMFontInstance() { return TextBMFont::create(); }

} // namespace

// The member's name is written once and used three ways: setFntFile gives "setFntFile",
// js_cocos2dx_ui_TextBMFont_setFntFile and jsb::Method<&TextBMFont::setFntFile>.
#define JSB_UI_TEXTBMFONT_METHOD(member, F)                                                                        \
    F(#member, js_cocos2dx_ui_TextBMFont_##member, (jsb::Method<&TextBMFont::member>))

#define JSB_UI_TEXTBMFONT_FUNCTIONS(F)                                                                             \
    JSB_UI_TEXTBMFONT_METHOD(setFntFile, F)                                                                        \
    JSB_UI_TEXTBMFONT_METHOD(getStringLength, F)                                                                   \
    JSB_UI_TEXTBMFONT_METHOD(setString, F)                                                                         \
    JSB_UI_TEXTBMFONT_METHOD(getString, F)                                                                         \
    JSB_UI_CTOR(TextBMFont, F)

// The parentheses around StaticOverloaded keep the comma between its two Candidates from splitting
// the third argument of F.
#define JSB_UI_TEXTBMFONT_STATICS(F)                                                                               \
    F("create", js_cocos2dx_ui_TextBMFont_create,                                                                  \
      (jsb::StaticOverloaded<                                                                                      \
          jsb::Candidate<JSB_STATIC_MEMBER(TextBMFont, create,                                                     \
                                           TextBMFont*(const std::string&, const std::string&))>,                  \
          jsb::Candidate<JSB_STATIC_MEMBER(TextBMFont, create, TextBMFont*())>>))                                  \
    F("createInstance", js_cocos2dx_ui_TextBMFont_createInstance, (jsb::Static<&createTextBMFontInstance>))

JSB_UI_CLASS(TextBMFont, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXTBMFONT_FUNCTIONS, JSB_UI_TEXTBMFONT_STATICS)
