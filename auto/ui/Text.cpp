// "Text": a widget that shows text in a system or TrueType font.
#include "auto/ui/UiClasses.h"

#include "ui/Text.h"

using cocos2d::Color4B;
using cocos2d::Size;
using cocos2d::ui::Text;
using namespace jsb;

namespace {

// Binds cocos2d::ui::Text to script as a child of Widget. The constants below stand in for C++
// default arguments, which are lost when a member is passed by its address; the function list
// names them next to the member they belong to. "disableEffect" and the static "create" are
// overloaded and list a Candidate per signature. The function here calls the form of create()
// without arguments and returns it as a Ref* for "createInstance".
cocos2d::Ref* createTextInstance() { return Text::create(); }

// The defaults of "enableShadow": black, down and right by 2, no blur.
const Color4B textShadowColor(0, 0, 0, 255);
// The y axis of cocos2d points up, so a height of -2 moves the shadow down. The object is used as
// a template argument, which needs static storage; it cannot become a local variable.
const Size textShadowOffset(2.0f, -2.0f);
// The default for the last argument of "enableOutline": a script that passes just a colour gets an
// outline of size 1.
constexpr int textOutlineSize = 1;

} // namespace

// For members with one signature and no defaults; the others are written out in the list below.
#define JSB_UI_TEXT_METHOD(member, F) F(#member, js_cocos2dx_ui_Text_##member, (Method<&Text::member>))

// "enableShadow" has a default for each of its three parameters, so a call without arguments uses
// the black colour, the offset (2, -2) and a blur of 0, and a call with a colour replaces just the
// first. "disableEffect" without arguments removes the effects, and with a LabelEffect it removes
// that one. "init" names its signature because Text also has the "init" without arguments that
// nodes share, which would make a bare address ambiguous.
#define JSB_UI_TEXT_FUNCTIONS(F)                                                                                   \
    F("enableShadow", js_cocos2dx_ui_Text_enableShadow,                                                            \
      (Method<&Text::enableShadow, textShadowColor, textShadowOffset, defaults::zero>))                            \
    JSB_UI_TEXT_METHOD(getFontSize, F)                                                                             \
    JSB_UI_TEXT_METHOD(getString, F)                                                                               \
    F("disableEffect", js_cocos2dx_ui_Text_disableEffect,                                                          \
      (Overloaded<Candidate<JSB_MEMBER(Text, disableEffect, void())>,                                              \
                  Candidate<JSB_MEMBER(Text, disableEffect, void(cocos2d::LabelEffect))>>))                        \
    JSB_UI_TEXT_METHOD(getTextColor, F)                                                                            \
    JSB_UI_TEXT_METHOD(setTextVerticalAlignment, F)                                                                \
    JSB_UI_TEXT_METHOD(setFontName, F)                                                                             \
    JSB_UI_TEXT_METHOD(setTouchScaleChangeEnabled, F)                                                              \
    JSB_UI_TEXT_METHOD(setString, F)                                                                               \
    F("init", js_cocos2dx_ui_Text_init,                                                                            \
      (Method<JSB_MEMBER(Text, init, bool(const std::string&, const std::string&, int))>))                         \
    JSB_UI_TEXT_METHOD(isTouchScaleChangeEnabled, F)                                                               \
    JSB_UI_TEXT_METHOD(getFontName, F)                                                                             \
    JSB_UI_TEXT_METHOD(setTextAreaSize, F)                                                                         \
    JSB_UI_TEXT_METHOD(getStringLength, F)                                                                         \
    JSB_UI_TEXT_METHOD(getAutoRenderSize, F)                                                                       \
    F("enableOutline", js_cocos2dx_ui_Text_enableOutline, (Method<&Text::enableOutline, textOutlineSize>))         \
    JSB_UI_TEXT_METHOD(getType, F)                                                                                 \
    JSB_UI_TEXT_METHOD(getTextHorizontalAlignment, F)                                                              \
    JSB_UI_TEXT_METHOD(setFontSize, F)                                                                             \
    JSB_UI_TEXT_METHOD(setTextColor, F)                                                                            \
    JSB_UI_TEXT_METHOD(enableGlow, F)                                                                              \
    JSB_UI_TEXT_METHOD(getTextVerticalAlignment, F)                                                                \
    JSB_UI_TEXT_METHOD(getTextAreaSize, F)                                                                         \
    JSB_UI_TEXT_METHOD(setTextHorizontalAlignment, F)                                                              \
    JSB_UI_CTOR(Text, F)

// "create" takes text, font name and font size, or nothing. The two forms differ in argument
// count, 3 against 0, so a call with a text alone matches neither signature.
#define JSB_UI_TEXT_STATICS(F)                                                                                     \
    F("create", js_cocos2dx_ui_Text_create,                                                                        \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(Text, create, Text*(const std::string&, const std::string&, int))>,         \
          Candidate<JSB_STATIC_MEMBER(Text, create, Text*())>>))                                                   \
    F("createInstance", js_cocos2dx_ui_Text_createInstance, (Static<&createTextInstance>))

JSB_UI_CLASS(Text, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXT_FUNCTIONS, JSB_UI_TEXT_STATICS)
