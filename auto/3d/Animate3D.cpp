// "Animate3D": the action that plays a skeletal animation on a model.
#include "auto/3d/ThreeDClasses.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "3d/Animation3D.h"

using cocos2d::Animate3D;
using cocos2d::Animation3D;
using namespace jsb;

namespace {

// Stands in for the last argument of createWithFrames when a script leaves it out.
constexpr float animate3DDefaultFrameRate = 30.0f;

} // namespace

// A list of script name, native function and binding, to which F is applied once per entry. "init"
// is written out because the engine has two overloads, and the full signature is what picks one.
// An animation with two numbers takes the first form and an animation alone takes the second; an
// animation with one number fits neither.
#define JSB_3D_ANIMATE3D_FUNCTIONS(F)                                                                      \
    JSB_3D_METHOD(Animate3D, getSpeed, F)                                                                  \
    JSB_3D_METHOD(Animate3D, setQuality, F)                                                                \
    JSB_3D_METHOD(Animate3D, setWeight, F)                                                                 \
    JSB_3D_METHOD(Animate3D, removeFromMap, F)                                                             \
    JSB_3D_METHOD(Animate3D, initWithFrames, F)                                                            \
    JSB_3D_METHOD(Animate3D, getOriginInterval, F)                                                         \
    JSB_3D_METHOD(Animate3D, setSpeed, F)                                                                  \
    F("init", js_cocos2dx_3d_Animate3D_init,                                                               \
      (Overloaded<Candidate<JSB_MEMBER(Animate3D, init, bool(Animation3D*, float, float))>,                \
                  Candidate<JSB_MEMBER(Animate3D, init, bool(Animation3D*))>>))                            \
    JSB_3D_METHOD(Animate3D, setOriginInterval, F)                                                         \
    JSB_3D_METHOD(Animate3D, getWeight, F)                                                                 \
    JSB_3D_METHOD(Animate3D, getQuality, F)

// These belong to the class and need no existing action. The two "create" forms mirror those of
// "init": one argument or three. "createWithFrames" has a single engine function, so a default
// value is enough to make its last argument optional.
#define JSB_3D_ANIMATE3D_STATICS(F)                                                                        \
    F("create", js_cocos2dx_3d_Animate3D_create,                                                           \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(Animate3D, create, Animate3D*(Animation3D*, float, float))>, \
                        Candidate<JSB_STATIC_MEMBER(Animate3D, create, Animate3D*(Animation3D*))>>))       \
    JSB_3D_STATIC(Animate3D, getTransitionTime, F)                                                         \
    F("createWithFrames", js_cocos2dx_3d_Animate3D_createWithFrames,                                       \
      (Static<&Animate3D::createWithFrames, animate3DDefaultFrameRate>))                                   \
    JSB_3D_STATIC(Animate3D, setTransitionTime, F)

// Generates the class from both lists. The parent prototype comes from the action bindings, which
// is why their header is included, and it lets scripts call the inherited interval-action methods
// on this action.
JSB_3D_CLASS(Animate3D, js_cocos2dx_ActionInterval_prototype, JSB_3D_ANIMATE3D_FUNCTIONS, JSB_3D_ANIMATE3D_STATICS)
