// "BaseLight" and the four kinds of light: state for 3D drawing.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Light.h"

namespace {

// Binds the lights to script as a shared base and four concrete classes. BaseLight hangs off the
// Node prototype and holds what the lights have in common: the enabled state, intensity, type and
// flag. The ambient, direction, point and spot lights each name the BaseLight prototype as parent
// and add just what is special to them, which for the ambient light is nothing but its static
// create. Those create rows carry no defaults, so a script has to pass the full argument list.
constexpr char js_cocos2dx_AmbientLight_rootName[] = "cocos2d::AmbientLight";
constexpr char js_cocos2dx_DirectionLight_rootName[] = "cocos2d::DirectionLight";
constexpr char js_cocos2dx_PointLight_rootName[] = "cocos2d::PointLight";
constexpr char js_cocos2dx_SpotLight_rootName[] = "cocos2d::SpotLight";

using cocos2d::AmbientLight;
using cocos2d::BaseLight;
using cocos2d::DirectionLight;
using cocos2d::PointLight;
using cocos2d::SpotLight;
using namespace jsb;

} // namespace

// These rows are written once for BaseLight and reached by the four lights through the prototype
// chain, so a method added here shows up on all of them. The light flag is a bit that is matched
// against a node's light mask, which decides whether the light affects that node. The type can be
// read but has no setter here, because it follows from the concrete class.
#define JSB_BASELIGHT_FUNCTIONS(F)                                                                                  \
    F("setEnabled", js_cocos2dx_BaseLight_setEnabled, (Method<&BaseLight::setEnabled>))                             \
    F("getIntensity", js_cocos2dx_BaseLight_getIntensity, (Method<&BaseLight::getIntensity>))                       \
    F("isEnabled", js_cocos2dx_BaseLight_isEnabled, (Method<&BaseLight::isEnabled>))                                \
    F("getLightType", js_cocos2dx_BaseLight_getLightType, (Method<&BaseLight::getLightType>))                       \
    F("setLightFlag", js_cocos2dx_BaseLight_setLightFlag, (Method<&BaseLight::setLightFlag>))                       \
    F("setIntensity", js_cocos2dx_BaseLight_setIntensity, (Method<&BaseLight::setIntensity>))                       \
    F("getLightFlag", js_cocos2dx_BaseLight_getLightFlag, (Method<&BaseLight::getLightFlag>))

// Scripts get refusingConstructor in place of a generated one, since BaseLight is abstract and
// serves as a parent; objects come from the create functions of the four lights below. The range
// methods are bound separately for point and spot lights, and the direction methods for direction
// and spot lights, because none of these classes is a parent of another. For a spot light the
// cosines are readable but not settable: they follow from the inner and outer angle, given in
// radians, so an angle of 0 yields a cosine of 1.
JSB_DEFINE_CLASS(js_cocos2dx, BaseLight, "BaseLight", BaseLight, "cocos2d::BaseLight", js_cocos2dx_Node_prototype,
                 refusingConstructor, JSB_BASELIGHT_FUNCTIONS, JSB_NO_FUNCTIONS)

#define JSB_AMBIENTLIGHT_STATICS(F) F("create", js_cocos2dx_AmbientLight_create, (Static<&AmbientLight::create>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, AmbientLight, AmbientLight)
JSB_DEFINE_CLASS(js_cocos2dx, AmbientLight, "AmbientLight", AmbientLight, "cocos2d::AmbientLight",
                 js_cocos2dx_BaseLight_prototype, js_cocos2dx_AmbientLight_constructor, JSB_NO_FUNCTIONS,
                 JSB_AMBIENTLIGHT_STATICS)

#define JSB_DIRECTIONLIGHT_FUNCTIONS(F)                                                                             \
    F("getDirection", js_cocos2dx_DirectionLight_getDirection, (Method<&DirectionLight::getDirection>))             \
    F("getDirectionInWorld", js_cocos2dx_DirectionLight_getDirectionInWorld,                                        \
      (Method<&DirectionLight::getDirectionInWorld>))                                                               \
    F("setDirection", js_cocos2dx_DirectionLight_setDirection, (Method<&DirectionLight::setDirection>))

#define JSB_DIRECTIONLIGHT_STATICS(F)                                                                               \
    F("create", js_cocos2dx_DirectionLight_create, (Static<&DirectionLight::create>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, DirectionLight, DirectionLight)
JSB_DEFINE_CLASS(js_cocos2dx, DirectionLight, "DirectionLight", DirectionLight, "cocos2d::DirectionLight",
                 js_cocos2dx_BaseLight_prototype, js_cocos2dx_DirectionLight_constructor,
                 JSB_DIRECTIONLIGHT_FUNCTIONS, JSB_DIRECTIONLIGHT_STATICS)

#define JSB_POINTLIGHT_FUNCTIONS(F)                                                                                 \
    F("getRange", js_cocos2dx_PointLight_getRange, (Method<&PointLight::getRange>))                                 \
    F("setRange", js_cocos2dx_PointLight_setRange, (Method<&PointLight::setRange>))

#define JSB_POINTLIGHT_STATICS(F) F("create", js_cocos2dx_PointLight_create, (Static<&PointLight::create>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, PointLight, PointLight)
JSB_DEFINE_CLASS(js_cocos2dx, PointLight, "PointLight", PointLight, "cocos2d::PointLight",
                 js_cocos2dx_BaseLight_prototype, js_cocos2dx_PointLight_constructor, JSB_POINTLIGHT_FUNCTIONS,
                 JSB_POINTLIGHT_STATICS)

#define JSB_SPOTLIGHT_FUNCTIONS(F)                                                                                  \
    F("getRange", js_cocos2dx_SpotLight_getRange, (Method<&SpotLight::getRange>))                                   \
    F("setDirection", js_cocos2dx_SpotLight_setDirection, (Method<&SpotLight::setDirection>))                       \
    F("getCosInnerAngle", js_cocos2dx_SpotLight_getCosInnerAngle, (Method<&SpotLight::getCosInnerAngle>))           \
    F("getOuterAngle", js_cocos2dx_SpotLight_getOuterAngle, (Method<&SpotLight::getOuterAngle>))                    \
    F("getInnerAngle", js_cocos2dx_SpotLight_getInnerAngle, (Method<&SpotLight::getInnerAngle>))                    \
    F("getDirection", js_cocos2dx_SpotLight_getDirection, (Method<&SpotLight::getDirection>))                       \
    F("getCosOuterAngle", js_cocos2dx_SpotLight_getCosOuterAngle, (Method<&SpotLight::getCosOuterAngle>))           \
    F("setOuterAngle", js_cocos2dx_SpotLight_setOuterAngle, (Method<&SpotLight::setOuterAngle>))                    \
    F("setInnerAngle", js_cocos2dx_SpotLight_setInnerAngle, (Method<&SpotLight::setInnerAngle>))                    \
    F("getDirectionInWorld", js_cocos2dx_SpotLight_getDirectionInWorld, (Method<&SpotLight::getDirectionInWorld>))  \
    F("setRange", js_cocos2dx_SpotLight_setRange, (Method<&SpotLight::setRange>))

#define JSB_SPOTLIGHT_STATICS(F) F("create", js_cocos2dx_SpotLight_create, (Static<&SpotLight::create>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, SpotLight, SpotLight)
JSB_DEFINE_CLASS(js_cocos2dx, SpotLight, "SpotLight", SpotLight, "cocos2d::SpotLight",
                 js_cocos2dx_BaseLight_prototype, js_cocos2dx_SpotLight_constructor, JSB_SPOTLIGHT_FUNCTIONS,
                 JSB_SPOTLIGHT_STATICS)
