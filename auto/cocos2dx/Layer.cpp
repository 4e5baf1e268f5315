// "Layer", "LayerRGBA" and "LayerMultiplex": layers that group a scene's
// contents; the multiplex shows one of its layers at a time.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Layer.h"
#include "2d/LayerMultiplex.h"

namespace {

// Binds Layer and two layers built on it to script. Layer hangs off the Node prototype, and both
// LayerRGBA and LayerMultiplex name the Layer prototype as their parent, so methods bound on Layer
// are reached from them as well. The C++ class __LayerRGBA appears in script without its
// underscores, and it adds no methods of its own, just a static create.
constexpr char js_cocos2dx_Layer_rootName[] = "cocos2d::Layer";
constexpr char js_cocos2dx___LayerRGBA_rootName[] = "cocos2d::__LayerRGBA";
// Handed to the multiplex's own "ctor" row, so it must name that class and not its parent Layer.
constexpr char js_cocos2dx_LayerMultiplex_rootName[] = "cocos2d::LayerMultiplex";

using cocos2d::Layer;
using cocos2d::LayerMultiplex;
using cocos2d::__LayerRGBA;
using namespace jsb;

} // namespace

// The handler type sits in parentheses because the preprocessor would otherwise split it at the
// comma between its template arguments.
#define JSB_LAYER_FUNCTIONS(F) F("ctor", js_cocos2dx_Layer_ctor, (CtorMethod<Layer, js_cocos2dx_Layer_rootName>))
// A single create exists to bind, so its address is taken without spelling out a signature.
#define JSB_LAYER_STATICS(F) F("create", js_cocos2dx_Layer_create, (Static<&Layer::create>))

// Layer is defined ahead of the two classes that use its prototype as their parent.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Layer, Layer)
JSB_DEFINE_CLASS(js_cocos2dx, Layer, "Layer", Layer, "cocos2d::Layer", js_cocos2dx_Node_prototype,
                 js_cocos2dx_Layer_constructor, JSB_LAYER_FUNCTIONS, JSB_LAYER_STATICS)

#define JSB_LAYERRGBA_STATICS(F) F("create", js_cocos2dx___LayerRGBA_create, (Static<&__LayerRGBA::create>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, __LayerRGBA, __LayerRGBA)
JSB_DEFINE_CLASS(js_cocos2dx, __LayerRGBA, "LayerRGBA", __LayerRGBA, "cocos2d::__LayerRGBA",
                 js_cocos2dx_Layer_prototype, js_cocos2dx___LayerRGBA_constructor, JSB_NO_FUNCTIONS,
                 JSB_LAYERRGBA_STATICS)

#define JSB_LAYERMULTIPLEX_FUNCTIONS(F)                                                                             \
    F("initWithArray", js_cocos2dx_LayerMultiplex_initWithArray, (Method<&LayerMultiplex::initWithArray>))         \
    F("switchToAndReleaseMe", js_cocos2dx_LayerMultiplex_switchToAndReleaseMe,                                      \
      (Method<&LayerMultiplex::switchToAndReleaseMe>))                                                               \
    F("addLayer", js_cocos2dx_LayerMultiplex_addLayer, (Method<&LayerMultiplex::addLayer>))                         \
    F("switchTo", js_cocos2dx_LayerMultiplex_switchTo, (Method<&LayerMultiplex::switchTo>))                         \
    F("ctor", js_cocos2dx_LayerMultiplex_ctor, (CtorMethod<LayerMultiplex, js_cocos2dx_LayerMultiplex_rootName>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, LayerMultiplex, LayerMultiplex)
JSB_DEFINE_CLASS(js_cocos2dx, LayerMultiplex, "LayerMultiplex", LayerMultiplex, "cocos2d::LayerMultiplex",
                 js_cocos2dx_Layer_prototype, js_cocos2dx_LayerMultiplex_constructor, JSB_LAYERMULTIPLEX_FUNCTIONS,
                 JSB_NO_FUNCTIONS)
