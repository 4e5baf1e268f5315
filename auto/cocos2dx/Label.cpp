// "Label": text in a system font, a bitmap font or a character map, with
// layout, colours and effects.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextAlignments.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "renderer/Texture2D.h"

namespace {

// Passed to the "ctor" row as a template argument, which needs a named array with a fixed address.
constexpr char js_cocos2dx_Label_rootName[] = "cocos2d::Label";

using cocos2d::Label;
using cocos2d::LabelEffect;
using cocos2d::Size;
using cocos2d::Texture2D;
using cocos2d::TextHAlignment;
using cocos2d::TextVAlignment;
using cocos2d::Vec2;
using namespace jsb;

// A reference and not a copy: BLACK is defined in another source file, and C++ does not fix the
// order in which objects of different files are initialised at startup. A copy could be taken
// before BLACK has its value, while a reference only ties a name to the object, and the colour is
// read when a script calls.
const cocos2d::Color4B& shadowColor = cocos2d::Color4B::BLACK;
// Two points to the right and, as y grows upwards in cocos2d-x, two down. It is an object at
// namespace scope because the row uses it as a template argument, and a temporary Size could not
// serve there.
const Size shadowOffset(2, -2);
// Handed over by value as a template argument, so it has to be a compile-time constant. A script's
// enableOutline(colour) runs as enableOutline(colour, -1).
constexpr int keepOutlineSize = -1;

// The configuration has no script form: scripts always read null.
const char* ttfConfigOf(Label* label) {
    // Stands in for the member in the "getTTFConfig" row and gets the label as its first
    // parameter. The native getter is called and its result dropped, so no part of the
    // configuration leaves this function.
    label->getTTFConfig();
    return nullptr;
}

} // namespace

// Extra template arguments are the defaults for the last parameters: enableShadow() runs with
// black, the offset (2, -2) and a blur of zero, and enableShadow(colour) replaces only the first.
// Overloaded names list their signatures. For "disableEffect" and "setAlignment" the number of
// arguments decides. Two forms of "setCharMap" both take four, so only the first argument, a
// texture or a string, tells them apart; a lone string fits the third. "getTTFConfig" names the
// helper above instead of the member.
#define JSB_LABEL_FUNCTIONS(F)                                                                                      \
    F("isClipMarginEnabled", js_cocos2dx_Label_isClipMarginEnabled, (Method<&Label::isClipMarginEnabled>))          \
    F("enableShadow", js_cocos2dx_Label_enableShadow,                                                               \
      (Method<&Label::enableShadow, shadowColor, shadowOffset, defaults::zero>))                                    \
    F("setDimensions", js_cocos2dx_Label_setDimensions, (Method<&Label::setDimensions>))                            \
    F("getString", js_cocos2dx_Label_getString, (Method<&Label::getString>))                                        \
    F("getHeight", js_cocos2dx_Label_getHeight, (Method<&Label::getHeight>))                                        \
    F("disableEffect", js_cocos2dx_Label_disableEffect,                                                             \
      (Overloaded<Candidate<JSB_MEMBER(Label, disableEffect, void())>,                                              \
                  Candidate<JSB_MEMBER(Label, disableEffect, void(LabelEffect))>>))                                 \
    F("getTextColor", js_cocos2dx_Label_getTextColor, (Method<&Label::getTextColor>))                               \
    F("setWidth", js_cocos2dx_Label_setWidth, (Method<&Label::setWidth>))                                           \
    F("getMaxLineWidth", js_cocos2dx_Label_getMaxLineWidth, (Method<&Label::getMaxLineWidth>))                      \
    F("getHorizontalAlignment", js_cocos2dx_Label_getHorizontalAlignment,                                           \
      (Method<&Label::getHorizontalAlignment>))                                                                     \
    F("setClipMarginEnabled", js_cocos2dx_Label_setClipMarginEnabled, (Method<&Label::setClipMarginEnabled>))       \
    F("setString", js_cocos2dx_Label_setString, (Method<&Label::setString>))                                        \
    F("setSystemFontName", js_cocos2dx_Label_setSystemFontName, (Method<&Label::setSystemFontName>))                \
    F("setBMFontFilePath", js_cocos2dx_Label_setBMFontFilePath,                                                     \
      (Method<&Label::setBMFontFilePath, Vec2::ZERO>))                                                              \
    F("setLineHeight", js_cocos2dx_Label_setLineHeight, (Method<&Label::setLineHeight>))                            \
    F("setSystemFontSize", js_cocos2dx_Label_setSystemFontSize, (Method<&Label::setSystemFontSize>))                \
    F("updateContent", js_cocos2dx_Label_updateContent, (Method<&Label::updateContent>))                            \
    F("getStringLength", js_cocos2dx_Label_getStringLength, (Method<&Label::getStringLength>))                      \
    F("setLineBreakWithoutSpace", js_cocos2dx_Label_setLineBreakWithoutSpace,                                       \
      (Method<&Label::setLineBreakWithoutSpace>))                                                                   \
    F("getStringNumLines", js_cocos2dx_Label_getStringNumLines, (Method<&Label::getStringNumLines>))                \
    F("enableOutline", js_cocos2dx_Label_enableOutline, (Method<&Label::enableOutline, keepOutlineSize>))           \
    F("getAdditionalKerning", js_cocos2dx_Label_getAdditionalKerning, (Method<&Label::getAdditionalKerning>))       \
    F("setCharMap", js_cocos2dx_Label_setCharMap,                                                                   \
      (Overloaded<Candidate<JSB_MEMBER(Label, setCharMap, bool(Texture2D*, int, int, int))>,                        \
                  Candidate<JSB_MEMBER(Label, setCharMap, bool(const std::string&, int, int, int))>,                \
                  Candidate<JSB_MEMBER(Label, setCharMap, bool(const std::string&))>>))                             \
    F("getDimensions", js_cocos2dx_Label_getDimensions, (Method<&Label::getDimensions>))                            \
    F("setMaxLineWidth", js_cocos2dx_Label_setMaxLineWidth, (Method<&Label::setMaxLineWidth>))                      \
    F("getSystemFontName", js_cocos2dx_Label_getSystemFontName, (Method<&Label::getSystemFontName>))                \
    F("setVerticalAlignment", js_cocos2dx_Label_setVerticalAlignment, (Method<&Label::setVerticalAlignment>))       \
    F("getLineHeight", js_cocos2dx_Label_getLineHeight, (Method<&Label::getLineHeight>))                            \
    F("getTTFConfig", js_cocos2dx_Label_getTTFConfig, (Method<&ttfConfigOf>))                                       \
    F("getVerticalAlignment", js_cocos2dx_Label_getVerticalAlignment, (Method<&Label::getVerticalAlignment>))       \
    F("setTextColor", js_cocos2dx_Label_setTextColor, (Method<&Label::setTextColor>))                               \
    F("setHeight", js_cocos2dx_Label_setHeight, (Method<&Label::setHeight>))                                        \
    F("getWidth", js_cocos2dx_Label_getWidth, (Method<&Label::getWidth>))                                           \
    F("enableGlow", js_cocos2dx_Label_enableGlow, (Method<&Label::enableGlow>))                                     \
    F("getLetter", js_cocos2dx_Label_getLetter, (Method<&Label::getLetter>))                                        \
    F("setAdditionalKerning", js_cocos2dx_Label_setAdditionalKerning, (Method<&Label::setAdditionalKerning>))       \
    F("getSystemFontSize", js_cocos2dx_Label_getSystemFontSize, (Method<&Label::getSystemFontSize>))                \
    F("getTextAlignment", js_cocos2dx_Label_getTextAlignment, (Method<&Label::getTextAlignment>))                   \
    F("getBMFontFilePath", js_cocos2dx_Label_getBMFontFilePath, (Method<&Label::getBMFontFilePath>))                \
    F("setHorizontalAlignment", js_cocos2dx_Label_setHorizontalAlignment,                                           \
      (Method<&Label::setHorizontalAlignment>))                                                                     \
    F("setAlignment", js_cocos2dx_Label_setAlignment,                                                               \
      (Overloaded<Candidate<JSB_MEMBER(Label, setAlignment, void(TextHAlignment))>,                                 \
                  Candidate<JSB_MEMBER(Label, setAlignment, void(TextHAlignment, TextVAlignment))>>))               \
    F("requestSystemFontRefresh", js_cocos2dx_Label_requestSystemFontRefresh,                                       \
      (Method<&Label::requestSystemFontRefresh>))                                                                   \
    F("ctor", js_cocos2dx_Label_ctor, (CtorMethod<Label, js_cocos2dx_Label_rootName>))

// The defaults line up with the last parameters, so their order matters. createWithBMFont("a.fnt",
// "Hi") runs with left alignment, a maximum line width of zero and no image offset.
// createWithSystemFont("Hi", "Arial", 24) runs with a zero size, left and top; a zero size sets no
// box, so the label takes the size of its text. "createWithCharMap" accepts the same three
// argument lists as "setCharMap" and has to be kept in step with it when a form is added. "create"
// takes no defaults, as it makes an empty label.
#define JSB_LABEL_STATICS(F)                                                                                        \
    F("createWithBMFont", js_cocos2dx_Label_createWithBMFont,                                                       \
      (Static<&Label::createWithBMFont, left, defaults::zero, Vec2::ZERO>))                                         \
    F("create", js_cocos2dx_Label_create, (Static<&Label::create>))                                                 \
    F("createWithCharMap", js_cocos2dx_Label_createWithCharMap,                                                     \
      (StaticOverloaded<                                                                                            \
          Candidate<JSB_STATIC_MEMBER(Label, createWithCharMap, Label*(Texture2D*, int, int, int))>,                \
          Candidate<JSB_STATIC_MEMBER(Label, createWithCharMap, Label*(const std::string&, int, int, int))>,        \
          Candidate<JSB_STATIC_MEMBER(Label, createWithCharMap, Label*(const std::string&))>>))                     \
    F("createWithSystemFont", js_cocos2dx_Label_createWithSystemFont,                                               \
      (Static<&Label::createWithSystemFont, Size::ZERO, left, top>))

// The constructor has to be defined before the class line that names it. Methods not in the table
// above are looked up on the prototype of SpriteBatchNode, so that class has to be registered
// before this one. Two ways lead to a native label: the constructor serves a script that makes a
// Label itself, and the "ctor" row serves a script subclass, which ties a label to an object that
// already exists.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Label, Label)
JSB_DEFINE_CLASS(js_cocos2dx, Label, "Label", Label, "cocos2d::Label", js_cocos2dx_SpriteBatchNode_prototype,
                 js_cocos2dx_Label_constructor, JSB_LABEL_FUNCTIONS, JSB_LABEL_STATICS)
