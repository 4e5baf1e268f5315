// The camera actions "ActionCamera" and "OrbitCamera": a look-at that turns
// the target through its additional transform.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"
#include "auto/cocos2dx/RawBytes.h"

#include "actions/ActionCamera.h"

namespace {

using cocos2d::ActionCamera;
using cocos2d::OrbitCamera;
using cocos2d::Vec3;
using namespace jsb;

// Never reached: the three out-parameters have no script form.
void sphericalRadius(OrbitCamera*, RawBytes, RawBytes, RawBytes) {}

} // namespace

// Three numbers first, then one {x, y, z}.
#define JSB_ACTION_CAMERA_FUNCTIONS(F)                                                                             \
    F("setEye", js_cocos2dx_ActionCamera_setEye,                                                                    \
      (Overloaded<Candidate<JSB_MEMBER(ActionCamera, setEye, void(float, float, float))>,                          \
                  Candidate<JSB_MEMBER(ActionCamera, setEye, void(const Vec3&))>>))                                 \
    F("getEye", js_cocos2dx_ActionCamera_getEye, (Method<&ActionCamera::getEye>))                                  \
    F("setUp", js_cocos2dx_ActionCamera_setUp, (Method<&ActionCamera::setUp>))                                     \
    F("getCenter", js_cocos2dx_ActionCamera_getCenter, (Method<&ActionCamera::getCenter>))                         \
    F("setCenter", js_cocos2dx_ActionCamera_setCenter, (Method<&ActionCamera::setCenter>))                         \
    F("getUp", js_cocos2dx_ActionCamera_getUp, (Method<&ActionCamera::getUp>))                                     \
    F("ctor", js_cocos2dx_ActionCamera_ctor, (CtorMethod<ActionCamera, js_cocos2dx_ActionCamera_rootName>))

// The template also accepts a free function, whose first parameter takes the place of the member's
// object; that is how the stub fits in a table of methods. The "initWithDuration" row hides the
// one-float row inherited from "ActionInterval", so an orbit camera is set up with its own
// argument list.
#define JSB_ORBIT_CAMERA_FUNCTIONS(F)                                                                              \
    F("sphericalRadius", js_cocos2dx_OrbitCamera_sphericalRadius, (Method<&sphericalRadius>))                      \
    JSB_ACTION_METHOD(OrbitCamera, initWithDuration, F)
// Static rows go in a table of their own because they belong to the class and not to its
// instances. "ActionCamera" passes JSB_NO_FUNCTIONS in this place and has no "create" row.
#define JSB_ORBIT_CAMERA_STATICS(F) JSB_ACTION_CREATE(OrbitCamera, F)

// JSB_CONSTRUCTED_ACTION declares the root name first and expands the tables afterwards, which
// lets the "ctor" row above refer to js_cocos2dx_ActionCamera_rootName. Orbit cameras inherit
// "setEye", "getCenter" and the other camera rows through the parent given below.
JSB_CONSTRUCTED_ACTION(ActionCamera, "ActionCamera", ActionInterval, JSB_ACTION_CAMERA_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(OrbitCamera, "OrbitCamera", ActionCamera, JSB_ORBIT_CAMERA_FUNCTIONS, JSB_ORBIT_CAMERA_STATICS)
