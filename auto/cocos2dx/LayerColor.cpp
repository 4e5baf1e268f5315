// "LayerColor" and "LayerGradient": layers filled with a colour or a gradient.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/LayerColor.h"
#include "2d/LayerGradient.h"

namespace {

// Binds LayerColor and LayerGradient to script as a chain: LayerColor has the Layer prototype as
// parent, and LayerGradient has that of LayerColor. A gradient therefore gets the size and blend
// methods from the plain colour layer, and its own list holds just what concerns the two end
// colours, their opacities and the direction. Creation and initialisation are overloaded in both
// classes, so those rows spell out each accepted signature.
constexpr char js_cocos2dx_LayerColor_rootName[] = "cocos2d::LayerColor";
// Each class needs its own name here, since the "ctor" row of LayerGradient takes this one and
// that of LayerColor takes the one above.
constexpr char js_cocos2dx_LayerGradient_rootName[] = "cocos2d::LayerGradient";

using cocos2d::Color4B;
using cocos2d::LayerColor;
using cocos2d::LayerGradient;
using cocos2d::Vec2;
using namespace jsb;

} // namespace

// The C++ member initWithColor is offered to script as "init" for LayerColor, while LayerGradient
// keeps the name "initWithColor" for its own version. The two do not hide each other: calling
// "init" on a gradient reaches the LayerColor handler through the prototype chain, with one fill
// colour instead of two. The forms here take one argument, the colour, which fills the window
// size, or three, the colour with width and height. There are no defaults, so a colour and a width
// alone match neither form.
#define JSB_LAYERCOLOR_FUNCTIONS(F)                                                                                 \
    F("changeWidthAndHeight", js_cocos2dx_LayerColor_changeWidthAndHeight,                                          \
      (Method<&LayerColor::changeWidthAndHeight>))                                                                   \
    F("getBlendFunc", js_cocos2dx_LayerColor_getBlendFunc, (Method<&LayerColor::getBlendFunc>))                     \
    F("setBlendFunc", js_cocos2dx_LayerColor_setBlendFunc, (Method<&LayerColor::setBlendFunc>))                     \
    F("changeWidth", js_cocos2dx_LayerColor_changeWidth, (Method<&LayerColor::changeWidth>))                        \
    F("init", js_cocos2dx_LayerColor_initWithColor,                                                                  \
      (Overloaded<Candidate<JSB_MEMBER(LayerColor, initWithColor, bool(const Color4B&))>,                           \
                  Candidate<JSB_MEMBER(LayerColor, initWithColor, bool(const Color4B&, float, float))>>))            \
    F("changeHeight", js_cocos2dx_LayerColor_changeHeight, (Method<&LayerColor::changeHeight>))                     \
    F("ctor", js_cocos2dx_LayerColor_ctor, (CtorMethod<LayerColor, js_cocos2dx_LayerColor_rootName>))

// Accepts no argument, a colour, or a colour with width and height. With a colour, 100 and 50 the
// layer is 100 wide and 50 high; with the colour alone it takes the window size. Unlike the
// methods, this list belongs to the class and not to its objects, which is why LayerGradient has a
// separate one with its own return type.
#define JSB_LAYERCOLOR_STATICS(F)                                                                                   \
    F("create", js_cocos2dx_LayerColor_create,                                                                       \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(LayerColor, create, LayerColor*())>,                                   \
                        Candidate<JSB_STATIC_MEMBER(LayerColor, create, LayerColor*(const Color4B&))>,                     \
                        Candidate<JSB_STATIC_MEMBER(LayerColor, create, LayerColor*(const Color4B&, float, float))>>))

// The LayerColor prototype defined here is the parent of the gradient's class below. In that class
// the short forms of create and initWithColor take a start and an end colour and run the gradient
// from top to bottom; a third argument sets another direction. The alpha of each colour becomes
// the start or end opacity, so colour and opacity are then read and set through separate methods.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, LayerColor, LayerColor)
JSB_DEFINE_CLASS(js_cocos2dx, LayerColor, "LayerColor", LayerColor, "cocos2d::LayerColor",
                 js_cocos2dx_Layer_prototype, js_cocos2dx_LayerColor_constructor, JSB_LAYERCOLOR_FUNCTIONS,
                 JSB_LAYERCOLOR_STATICS)

#define JSB_LAYERGRADIENT_FUNCTIONS(F)                                                                              \
    F("getStartColor", js_cocos2dx_LayerGradient_getStartColor, (Method<&LayerGradient::getStartColor>))            \
    F("isCompressedInterpolation", js_cocos2dx_LayerGradient_isCompressedInterpolation,                             \
      (Method<&LayerGradient::isCompressedInterpolation>))                                                           \
    F("getStartOpacity", js_cocos2dx_LayerGradient_getStartOpacity, (Method<&LayerGradient::getStartOpacity>))      \
    F("setVector", js_cocos2dx_LayerGradient_setVector, (Method<&LayerGradient::setVector>))                        \
    F("setStartOpacity", js_cocos2dx_LayerGradient_setStartOpacity, (Method<&LayerGradient::setStartOpacity>))      \
    F("setCompressedInterpolation", js_cocos2dx_LayerGradient_setCompressedInterpolation,                           \
      (Method<&LayerGradient::setCompressedInterpolation>))                                                          \
    F("setEndOpacity", js_cocos2dx_LayerGradient_setEndOpacity, (Method<&LayerGradient::setEndOpacity>))            \
    F("getVector", js_cocos2dx_LayerGradient_getVector, (Method<&LayerGradient::getVector>))                        \
    F("setEndColor", js_cocos2dx_LayerGradient_setEndColor, (Method<&LayerGradient::setEndColor>))                  \
    F("initWithColor", js_cocos2dx_LayerGradient_initWithColor,                                                      \
      (Overloaded<Candidate<JSB_MEMBER(LayerGradient, initWithColor, bool(const Color4B&, const Color4B&))>,        \
                  Candidate<JSB_MEMBER(LayerGradient, initWithColor,                                                 \
                                       bool(const Color4B&, const Color4B&, const Vec2&))>>))                        \
    F("getEndColor", js_cocos2dx_LayerGradient_getEndColor, (Method<&LayerGradient::getEndColor>))                  \
    F("getEndOpacity", js_cocos2dx_LayerGradient_getEndOpacity, (Method<&LayerGradient::getEndOpacity>))            \
    F("setStartColor", js_cocos2dx_LayerGradient_setStartColor, (Method<&LayerGradient::setStartColor>))            \
    F("ctor", js_cocos2dx_LayerGradient_ctor, (CtorMethod<LayerGradient, js_cocos2dx_LayerGradient_rootName>))

#define JSB_LAYERGRADIENT_STATICS(F)                                                                                \
    F("create", js_cocos2dx_LayerGradient_create,                                                                    \
      (StaticOverloaded<                                                                                             \
          Candidate<JSB_STATIC_MEMBER(LayerGradient, create, LayerGradient*())>,                                           \
          Candidate<JSB_STATIC_MEMBER(LayerGradient, create, LayerGradient*(const Color4B&, const Color4B&))>,             \
          Candidate<JSB_STATIC_MEMBER(LayerGradient, create, LayerGradient*(const Color4B&, const Color4B&, const Vec2&))>>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, LayerGradient, LayerGradient)
JSB_DEFINE_CLASS(js_cocos2dx, LayerGradient, "LayerGradient", LayerGradient, "cocos2d::LayerGradient",
                 js_cocos2dx_LayerColor_prototype, js_cocos2dx_LayerGradient_constructor,
                 JSB_LAYERGRADIENT_FUNCTIONS, JSB_LAYERGRADIENT_STATICS)
