// "TextFieldTTF": a label that takes keyboard input.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/TextFieldTTF.h"

namespace {

// Publishes the keyboard text field to scripts as a subclass of Label, whose prototype stands
// behind this one, so label functions are reached without rows here. A row ties a script name to a
// callback name and a handler type that carries the native member. Where the engine has several
// forms of a function, the handler holds a list of candidates with spelled-out signatures. The
// name constant is an array and not a literal because the ctor row passes it as a template
// argument, which needs an object with static storage.
constexpr char js_cocos2dx_TextFieldTTF_rootName[] = "cocos2d::TextFieldTTF";

using cocos2d::Color3B;
using cocos2d::Color4B;
using cocos2d::Size;
using cocos2d::TextFieldTTF;
using cocos2d::TextHAlignment;
using namespace jsb;

} // namespace

// initWithPlaceHolder accepts three arguments (two strings and a number) or five (string, Size,
// alignment, string, number), so the count alone tells the forms apart. setColorSpaceHolder cannot
// be split that way: both candidates take one colour, so the choice rests on how the value
// converts, and Color4B is listed first. Handler types stand in parentheses because the
// preprocessor would otherwise split them at their template commas.
#define JSB_TEXTFIELDTTF_FUNCTIONS(F)                                                                               \
    F("getCharCount", js_cocos2dx_TextFieldTTF_getCharCount, (Method<&TextFieldTTF::getCharCount>))                 \
    F("setSecureTextEntry", js_cocos2dx_TextFieldTTF_setSecureTextEntry, (Method<&TextFieldTTF::setSecureTextEntry>)) \
    F("getColorSpaceHolder", js_cocos2dx_TextFieldTTF_getColorSpaceHolder,                                          \
      (Method<&TextFieldTTF::getColorSpaceHolder>))                                                                 \
    F("initWithPlaceHolder", js_cocos2dx_TextFieldTTF_initWithPlaceHolder,                                          \
      (Overloaded<Candidate<JSB_MEMBER(TextFieldTTF, initWithPlaceHolder,                                           \
                                       bool(const std::string&, const std::string&, float))>,                       \
                  Candidate<JSB_MEMBER(TextFieldTTF, initWithPlaceHolder,                                           \
                                       bool(const std::string&, const Size&, TextHAlignment, const std::string&,    \
                                            float))>>))                                                             \
    F("setColorSpaceHolder", js_cocos2dx_TextFieldTTF_setColorSpaceHolder,                                          \
      (Overloaded<Candidate<JSB_MEMBER(TextFieldTTF, setColorSpaceHolder, void(const Color4B&))>,                   \
                  Candidate<JSB_MEMBER(TextFieldTTF, setColorSpaceHolder, void(const Color3B&))>>))                 \
    F("detachWithIME", js_cocos2dx_TextFieldTTF_detachWithIME, (Method<&TextFieldTTF::detachWithIME>))              \
    F("setPlaceHolder", js_cocos2dx_TextFieldTTF_setPlaceHolder, (Method<&TextFieldTTF::setPlaceHolder>))           \
    F("isSecureTextEntry", js_cocos2dx_TextFieldTTF_isSecureTextEntry, (Method<&TextFieldTTF::isSecureTextEntry>))  \
    F("getPlaceHolder", js_cocos2dx_TextFieldTTF_getPlaceHolder, (Method<&TextFieldTTF::getPlaceHolder>))           \
    F("attachWithIME", js_cocos2dx_TextFieldTTF_attachWithIME, (Method<&TextFieldTTF::attachWithIME>))              \
    F("ctor", js_cocos2dx_TextFieldTTF_ctor, (CtorMethod<TextFieldTTF, js_cocos2dx_TextFieldTTF_rootName>))

// The script name create leads to the engine's textFieldWithPlaceHolder, in the same three and
// five argument shapes as initWithPlaceHolder. The return type is part of both signatures, since
// an overload is picked by its full function type.
#define JSB_TEXTFIELDTTF_STATICS(F)                                                                                 \
    F("create", js_cocos2dx_TextFieldTTF_textFieldWithPlaceHolder,                                                  \
      (StaticOverloaded<                                                                                            \
          Candidate<JSB_STATIC_MEMBER(TextFieldTTF, textFieldWithPlaceHolder,                                       \
                                      TextFieldTTF*(const std::string&, const std::string&, float))>,               \
          Candidate<JSB_STATIC_MEMBER(TextFieldTTF, textFieldWithPlaceHolder,                                       \
                                      TextFieldTTF*(const std::string&, const Size&, TextHAlignment,                \
                                                    const std::string&, float))>>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TextFieldTTF, TextFieldTTF)
JSB_DEFINE_CLASS(js_cocos2dx, TextFieldTTF, "TextFieldTTF", TextFieldTTF, "cocos2d::TextFieldTTF",
                 js_cocos2dx_Label_prototype, js_cocos2dx_TextFieldTTF_constructor, JSB_TEXTFIELDTTF_FUNCTIONS,
                 JSB_TEXTFIELDTTF_STATICS)
