// "LabelTTF": the older text node, its look held as one font definition.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextAlignments.h"

#include "2d/LabelTTF.h"

namespace {

// Binds the LabelTTF class to script, with Node as its parent prototype. A label can be built from
// separate arguments (text, font name, size, box and alignments) or from a single font definition,
// and both routes exist as a static function and as an init method. The remaining methods read or
// change one part of the look at a time, or swap the whole definition. Several of them end in an
// optional flag, and the defaults for it are written into the handler types below.
constexpr char js_cocos2dx_LabelTTF_rootName[] = "cocos2d::LabelTTF";

using cocos2d::FontDefinition;
using cocos2d::LabelTTF;
using cocos2d::Size;
using cocos2d::TextHAlignment;
using cocos2d::TextVAlignment;
using namespace jsb;

} // namespace

// In the rows for shadow, stroke and fill colour, defaults::yes stands for the last parameter,
// which tells the label to rebuild its texture at once. A script that changes several of these in
// a row can pass false for all but the last call and so rebuild once. The defaults of
// initWithString cover the box size and the two alignments, and here the horizontal one is left.
// Each row but the last must end in a backslash, and a line comment placed inside the list would
// swallow the rows after it.
#define JSB_LABELTTF_FUNCTIONS(F)                                                                                   \
    F("enableShadow", js_cocos2dx_LabelTTF_enableShadow, (Method<&LabelTTF::enableShadow, defaults::yes>))          \
    F("setDimensions", js_cocos2dx_LabelTTF_setDimensions, (Method<&LabelTTF::setDimensions>))                      \
    F("getFontSize", js_cocos2dx_LabelTTF_getFontSize, (Method<&LabelTTF::getFontSize>))                            \
    F("getString", js_cocos2dx_LabelTTF_getString, (Method<&LabelTTF::getString>))                                  \
    F("setFlippedY", js_cocos2dx_LabelTTF_setFlippedY, (Method<&LabelTTF::setFlippedY>))                            \
    F("setFlippedX", js_cocos2dx_LabelTTF_setFlippedX, (Method<&LabelTTF::setFlippedX>))                            \
    F("setTextDefinition", js_cocos2dx_LabelTTF_setTextDefinition, (Method<&LabelTTF::setTextDefinition>))          \
    F("setFontName", js_cocos2dx_LabelTTF_setFontName, (Method<&LabelTTF::setFontName>))                            \
    F("getHorizontalAlignment", js_cocos2dx_LabelTTF_getHorizontalAlignment,                                        \
      (Method<&LabelTTF::getHorizontalAlignment>))                                                                  \
    F("initWithStringAndTextDefinition", js_cocos2dx_LabelTTF_initWithStringAndTextDefinition,                      \
      (Method<&LabelTTF::initWithStringAndTextDefinition>))                                                         \
    F("setString", js_cocos2dx_LabelTTF_setString, (Method<&LabelTTF::setString>))                                  \
    F("initWithString", js_cocos2dx_LabelTTF_initWithString,                                                        \
      (Method<&LabelTTF::initWithString, Size::ZERO, left, top>))                                                   \
    F("setFontFillColor", js_cocos2dx_LabelTTF_setFontFillColor,                                                    \
      (Method<&LabelTTF::setFontFillColor, defaults::yes>))                                                         \
    F("getBlendFunc", js_cocos2dx_LabelTTF_getBlendFunc, (Method<&LabelTTF::getBlendFunc>))                         \
    F("enableStroke", js_cocos2dx_LabelTTF_enableStroke, (Method<&LabelTTF::enableStroke, defaults::yes>))          \
    F("getDimensions", js_cocos2dx_LabelTTF_getDimensions, (Method<&LabelTTF::getDimensions>))                      \
    F("setVerticalAlignment", js_cocos2dx_LabelTTF_setVerticalAlignment,                                            \
      (Method<&LabelTTF::setVerticalAlignment>))                                                                    \
    F("setFontSize", js_cocos2dx_LabelTTF_setFontSize, (Method<&LabelTTF::setFontSize>))                            \
    F("getVerticalAlignment", js_cocos2dx_LabelTTF_getVerticalAlignment,                                            \
      (Method<&LabelTTF::getVerticalAlignment>))                                                                    \
    F("getTextDefinition", js_cocos2dx_LabelTTF_getTextDefinition, (Method<&LabelTTF::getTextDefinition>))          \
    F("setBlendFunc", js_cocos2dx_LabelTTF_setBlendFunc, (Method<&LabelTTF::setBlendFunc>))                         \
    F("getFontName", js_cocos2dx_LabelTTF_getFontName, (Method<&LabelTTF::getFontName>))                            \
    F("setHorizontalAlignment", js_cocos2dx_LabelTTF_setHorizontalAlignment,                                        \
      (Method<&LabelTTF::setHorizontalAlignment>))                                                                  \
    F("disableShadow", js_cocos2dx_LabelTTF_disableShadow, (Method<&LabelTTF::disableShadow, defaults::yes>))       \
    F("disableStroke", js_cocos2dx_LabelTTF_disableStroke, (Method<&LabelTTF::disableStroke, defaults::yes>))       \
    F("ctor", js_cocos2dx_LabelTTF_ctor, (CtorMethod<LabelTTF, js_cocos2dx_LabelTTF_rootName>))

// The long form of create needs text, font name and size; box size, horizontal and vertical
// alignment may follow. With "Hi", a font name and 24 it runs with Size::ZERO, centre and top.
// Note that the horizontal default is centre, whereas initWithString uses left, so the same three
// arguments give different alignments by the two routes. The overload is picked by its full
// signature because the name create alone is ambiguous, while createWithFontDefinition can be
// named directly.
#define JSB_LABELTTF_STATICS(F)                                                                                     \
    F("create", js_cocos2dx_LabelTTF_create,                                                                        \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(LabelTTF, create, LabelTTF*())>,                                \
                        Candidate<JSB_STATIC_MEMBER(LabelTTF, create,                                               \
                                                    LabelTTF*(const std::string&, const std::string&, float,        \
                                                              const Size&, TextHAlignment, TextVAlignment)),        \
                                  Size::ZERO, centre, top>>))                                                       \
    F("createWithFontDefinition", js_cocos2dx_LabelTTF_createWithFontDefinition,                                   \
      (Static<&LabelTTF::createWithFontDefinition>))

// The two list macros produce nothing until the class definition applies them, so a row added to
// either list needs no further change here.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, LabelTTF, LabelTTF)
JSB_DEFINE_CLASS(js_cocos2dx, LabelTTF, "LabelTTF", LabelTTF, "cocos2d::LabelTTF", js_cocos2dx_Node_prototype,
                 js_cocos2dx_LabelTTF_constructor, JSB_LABELTTF_FUNCTIONS, JSB_LABELTTF_STATICS)
