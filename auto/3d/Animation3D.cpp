// "Animation3D": skeletal animation data (no animation file format is read).
#include "auto/3d/ThreeDClasses.h"

#include "3d/Animation3D.h"

using cocos2d::Animation3D;
using namespace jsb;

// "init" exists for scripts by name, but a call with its one argument of whatever kind fails.
// "getBoneCurveByName" goes through unpublished, which needs the class and the parameter type
// written out.
#define JSB_3D_ANIMATION3D_FUNCTIONS(F)                                                                   \
    JSB_3D_METHOD(Animation3D, initWithFile, F)                                                           \
    F("init", js_cocos2dx_3d_Animation3D_init, (AlwaysFails<Animation3D, AnyValue>))                      \
    F("getBoneCurveByName", js_cocos2dx_3d_Animation3D_getBoneCurveByName,                                \
      (Method<&unpublished<&Animation3D::getBoneCurveByName, Animation3D, const std::string&>>))          \
    JSB_3D_METHOD(Animation3D, getDuration, F)

// The default fills in for the last argument of "create" when a script omits it.
#define JSB_3D_ANIMATION3D_STATICS(F) \
    F("create", js_cocos2dx_3d_Animation3D_create, (Static<&Animation3D::create, defaults::emptyText>))

JSB_3D_CLASS(Animation3D, noParent, JSB_3D_ANIMATION3D_FUNCTIONS, JSB_3D_ANIMATION3D_STATICS)
