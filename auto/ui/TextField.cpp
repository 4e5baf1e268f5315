// "TextField": a widget that takes typed text.
#include "auto/ui/UiClasses.h"

#include "ui/TextField.h"

using cocos2d::Color3B;
using cocos2d::Color4B;
using cocos2d::ui::TextField;
using namespace jsb;

namespace {

// Makes the text input widget usable from scripts, with its font, placeholder, password, length
// and input method (IME) settings. The rows of the two tables tie script names to engine
// functions, and the last line turns them into a class below Widget. Macros look names up where
// they are expanded, so the using lines above have to come before that last line. This function
// picks the create without arguments, since the overloaded name has no single address that Static
// could take.
cocos2d::Ref* createTextFieldInstance() { return TextField::create(); }

} // namespace

// Fits a member that has exactly one signature, because &TextField::member must name one function.
// With setFontSize it gives "setFontSize", js_cocos2dx_ui_TextField_setFontSize and
// Method<&TextField::setFontSize>.
#define JSB_UI_TEXTFIELD_METHOD(member, F) F(#member, js_cocos2dx_ui_TextField_##member, (Method<&TextField::member>))

// setPlaceHolderColor is written out because it has two overloads. Both take one argument, so the
// number of arguments cannot tell them apart, only the colour type can; JSB_MEMBER spells out the
// whole signature to select each function. They share a row because a script object holds one
// function under a name. The table is a single logical line: a new row needs its trailing
// backslash, and a // comment between rows would swallow those that follow. The ctor row refers to
// js_cocos2dx_ui_TextField_rootName, which JSB_UI_CLASS defines before it uses the table.
#define JSB_UI_TEXTFIELD_FUNCTIONS(F)                                                                              \
    JSB_UI_TEXTFIELD_METHOD(setAttachWithIME, F)                                                                   \
    JSB_UI_TEXTFIELD_METHOD(getFontSize, F)                                                                        \
    JSB_UI_TEXTFIELD_METHOD(getString, F)                                                                          \
    JSB_UI_TEXTFIELD_METHOD(setPasswordStyleText, F)                                                               \
    JSB_UI_TEXTFIELD_METHOD(getDeleteBackward, F)                                                                  \
    JSB_UI_TEXTFIELD_METHOD(getPlaceHolder, F)                                                                     \
    JSB_UI_TEXTFIELD_METHOD(getAttachWithIME, F)                                                                   \
    JSB_UI_TEXTFIELD_METHOD(setFontName, F)                                                                        \
    JSB_UI_TEXTFIELD_METHOD(getInsertText, F)                                                                      \
    JSB_UI_TEXTFIELD_METHOD(setInsertText, F)                                                                      \
    JSB_UI_TEXTFIELD_METHOD(setString, F)                                                                          \
    JSB_UI_TEXTFIELD_METHOD(getDetachWithIME, F)                                                                   \
    JSB_UI_TEXTFIELD_METHOD(setTextVerticalAlignment, F)                                                           \
    JSB_UI_TEXTFIELD_METHOD(didNotSelectSelf, F)                                                                   \
    JSB_UI_TEXTFIELD_METHOD(getFontName, F)                                                                        \
    JSB_UI_TEXTFIELD_METHOD(setTextAreaSize, F)                                                                    \
    JSB_UI_TEXTFIELD_METHOD(attachWithIME, F)                                                                      \
    JSB_UI_TEXTFIELD_METHOD(getStringLength, F)                                                                    \
    JSB_UI_TEXTFIELD_METHOD(getAutoRenderSize, F)                                                                  \
    JSB_UI_TEXTFIELD_METHOD(setPasswordEnabled, F)                                                                 \
    JSB_UI_TEXTFIELD_METHOD(getPlaceHolderColor, F)                                                                \
    JSB_UI_TEXTFIELD_METHOD(getPasswordStyleText, F)                                                               \
    JSB_UI_TEXTFIELD_METHOD(setMaxLengthEnabled, F)                                                                \
    JSB_UI_TEXTFIELD_METHOD(isPasswordEnabled, F)                                                                  \
    JSB_UI_TEXTFIELD_METHOD(setDeleteBackward, F)                                                                  \
    JSB_UI_TEXTFIELD_METHOD(setFontSize, F)                                                                        \
    JSB_UI_TEXTFIELD_METHOD(setPlaceHolder, F)                                                                     \
    F("setPlaceHolderColor", js_cocos2dx_ui_TextField_setPlaceHolderColor,                                         \
      (Overloaded<Candidate<JSB_MEMBER(TextField, setPlaceHolderColor, void(const Color4B&))>,                     \
                  Candidate<JSB_MEMBER(TextField, setPlaceHolderColor, void(const Color3B&))>>))                   \
    JSB_UI_TEXTFIELD_METHOD(setTextHorizontalAlignment, F)                                                         \
    JSB_UI_TEXTFIELD_METHOD(setTextColor, F)                                                                       \
    JSB_UI_TEXTFIELD_METHOD(getMaxLength, F)                                                                       \
    JSB_UI_TEXTFIELD_METHOD(isMaxLengthEnabled, F)                                                                 \
    JSB_UI_TEXTFIELD_METHOD(setDetachWithIME, F)                                                                   \
    JSB_UI_TEXTFIELD_METHOD(setTouchAreaEnabled, F)                                                                \
    JSB_UI_TEXTFIELD_METHOD(setMaxLength, F)                                                                       \
    JSB_UI_TEXTFIELD_METHOD(setTouchSize, F)                                                                       \
    JSB_UI_TEXTFIELD_METHOD(getTouchSize, F)                                                                       \
    JSB_UI_CTOR(TextField, F)

// create takes no arguments or three: two strings and an int. The commas of the longer signature
// are shielded by the parentheses of its function type, and the comma between the Candidates by
// the pair around StaticOverloaded.
#define JSB_UI_TEXTFIELD_STATICS(F)                                                                                \
    F("create", js_cocos2dx_ui_TextField_create,                                                                   \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(TextField, create, TextField*())>,                                           \
          Candidate<JSB_STATIC_MEMBER(TextField, create,                                                           \
                                      TextField*(const std::string&, const std::string&, int))>>))                 \
    F("createInstance", js_cocos2dx_ui_TextField_createInstance, (Static<&createTextFieldInstance>))

// With Widget's prototype as parent, a script call such as setTouchEnabled, which has no row here,
// is looked up among Widget's rows. setTouchAreaEnabled and setTouchSize are rows of this class
// itself.
JSB_UI_CLASS(TextField, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXTFIELD_FUNCTIONS, JSB_UI_TEXTFIELD_STATICS)
