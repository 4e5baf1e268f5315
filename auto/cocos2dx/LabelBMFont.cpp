// "LabelBMFont": the older bitmap-font text node.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextAlignments.h"

#include "2d/LabelBMFont.h"
#include "2d/Sprite.h"

namespace {

// Binds the LabelBMFont class to script, with Node as its parent prototype. Most rows forward to a
// single C++ member, while a few also carry default values for trailing arguments that a script
// may leave out. The name held here is handed to the "ctor" handler as a template argument, which
// has to be a named array because a string literal is not allowed there.
constexpr char js_cocos2dx_LabelBMFont_rootName[] = "cocos2d::LabelBMFont";

using cocos2d::LabelBMFont;
using cocos2d::TextHAlignment;
using cocos2d::Vec2;
using namespace jsb;

} // namespace

// Defaults fill parameters from the right, so their order must follow the C++ signature. For
// initWithString they stand for the width, the alignment and the image offset, where a width of 0
// sets no line limit; for setFntFile the one default is the image offset.
#define JSB_LABELBMFONT_FUNCTIONS(F)                                                                                \
    F("setLineBreakWithoutSpace", js_cocos2dx_LabelBMFont_setLineBreakWithoutSpace,                                 \
      (Method<&LabelBMFont::setLineBreakWithoutSpace>))                                                             \
    F("getBlendFunc", js_cocos2dx_LabelBMFont_getBlendFunc, (Method<&LabelBMFont::getBlendFunc>))                   \
    F("getLetter", js_cocos2dx_LabelBMFont_getLetter, (Method<&LabelBMFont::getLetter>))                            \
    F("getString", js_cocos2dx_LabelBMFont_getString, (Method<&LabelBMFont::getString>))                            \
    F("setBlendFunc", js_cocos2dx_LabelBMFont_setBlendFunc, (Method<&LabelBMFont::setBlendFunc>))                   \
    F("setString", js_cocos2dx_LabelBMFont_setString, (Method<&LabelBMFont::setString>))                            \
    F("initWithString", js_cocos2dx_LabelBMFont_initWithString,                                                     \
      (Method<&LabelBMFont::initWithString, defaults::zeroFloat, left, Vec2::ZERO>))                                \
    F("getFntFile", js_cocos2dx_LabelBMFont_getFntFile, (Method<&LabelBMFont::getFntFile>))                         \
    F("setFntFile", js_cocos2dx_LabelBMFont_setFntFile, (Method<&LabelBMFont::setFntFile, Vec2::ZERO>))             \
    F("setAlignment", js_cocos2dx_LabelBMFont_setAlignment, (Method<&LabelBMFont::setAlignment>))                   \
    F("setWidth", js_cocos2dx_LabelBMFont_setWidth, (Method<&LabelBMFont::setWidth>))                               \
    F("ctor", js_cocos2dx_LabelBMFont_ctor, (CtorMethod<LabelBMFont, js_cocos2dx_LabelBMFont_rootName>))

// Two forms exist: no arguments at all, or the text and font file followed by up to three more. A
// call with "Hi" and "a.fnt" runs as width 0, left aligned, offset Vec2::ZERO; a lone text
// argument fits neither form.
#define JSB_LABELBMFONT_STATICS(F)                                                                                  \
    F("create", js_cocos2dx_LabelBMFont_create,                                                                     \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(LabelBMFont, create, LabelBMFont*())>,                          \
                        Candidate<JSB_STATIC_MEMBER(LabelBMFont, create,                                            \
                                                    LabelBMFont*(const std::string&, const std::string&, float,     \
                                                                 TextHAlignment, const Vec2&)),                     \
                                  defaults::zeroFloat, left, Vec2::ZERO>>))

// The second argument becomes part of the constructor's function name and the third is the C++
// type; the class definition below relies on that name.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, LabelBMFont, LabelBMFont)
JSB_DEFINE_CLASS(js_cocos2dx, LabelBMFont, "LabelBMFont", LabelBMFont, "cocos2d::LabelBMFont",
                 js_cocos2dx_Node_prototype, js_cocos2dx_LabelBMFont_constructor, JSB_LABELBMFONT_FUNCTIONS,
                 JSB_LABELBMFONT_STATICS)
