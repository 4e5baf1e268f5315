// "Camera": a point of view on a scene, drawn through in the order of depth.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Camera.h"
#include "2d/Scene.h"

namespace {

// As a template argument this text needs a named array with static storage.
constexpr char js_cocos2dx_Camera_rootName[] = "cocos2d::Camera";

using cocos2d::Camera;
using namespace jsb;

// The up direction for "lookAt" when a script passes only the target. It cannot serve a camera
// that looks straight up or down, because up and view direction are then parallel; such a call
// needs its own up vector.
const cocos2d::Vec3 unitY(0.0f, 1.0f, 0.0f);

// The engine returns a pointer to const, while scripts work with plain Camera objects, so the
// const is cast away here. The result is null when no camera is being drawn through, that is,
// outside the drawing of a scene.
Camera* visitingCamera() { return const_cast<Camera*>(Camera::getVisitingCamera()); }

} // namespace

// Only "lookAt" has a default. The camera flag decides what is drawn: a node appears when its
// camera mask and the flag share a bit, so a camera with flag 2 skips a node with mask 1, as 1 & 2
// is 0. Cameras with a lower depth are drawn first, and later ones over them.
#define JSB_CAMERA_FUNCTIONS(F)                                                                                     \
    F("setScene", js_cocos2dx_Camera_setScene, (Method<&Camera::setScene>))                                         \
    F("initPerspective", js_cocos2dx_Camera_initPerspective, (Method<&Camera::initPerspective>))                    \
    F("getProjectionMatrix", js_cocos2dx_Camera_getProjectionMatrix, (Method<&Camera::getProjectionMatrix>))        \
    F("getViewProjectionMatrix", js_cocos2dx_Camera_getViewProjectionMatrix,                                        \
      (Method<&Camera::getViewProjectionMatrix>))                                                                   \
    F("getViewMatrix", js_cocos2dx_Camera_getViewMatrix, (Method<&Camera::getViewMatrix>))                          \
    F("getCameraFlag", js_cocos2dx_Camera_getCameraFlag, (Method<&Camera::getCameraFlag>))                          \
    F("getType", js_cocos2dx_Camera_getType, (Method<&Camera::getType>))                                            \
    F("initDefault", js_cocos2dx_Camera_initDefault, (Method<&Camera::initDefault>))                                \
    F("project", js_cocos2dx_Camera_project, (Method<&Camera::project>))                                            \
    F("getDepthInView", js_cocos2dx_Camera_getDepthInView, (Method<&Camera::getDepthInView>))                       \
    F("lookAt", js_cocos2dx_Camera_lookAt, (Method<&Camera::lookAt, unitY>))                                        \
    F("setCameraFlag", js_cocos2dx_Camera_setCameraFlag, (Method<&Camera::setCameraFlag>))                          \
    F("initOrthographic", js_cocos2dx_Camera_initOrthographic, (Method<&Camera::initOrthographic>))                 \
    F("setAdditionalProjection", js_cocos2dx_Camera_setAdditionalProjection,                                        \
      (Method<&Camera::setAdditionalProjection>))                                                                   \
    F("getDepth", js_cocos2dx_Camera_getDepth, (Method<&Camera::getDepth>))                                         \
    F("setDepth", js_cocos2dx_Camera_setDepth, (Method<&Camera::setDepth>))

// "getVisitingCamera" goes through the helper above because of the const result.
// "getDefaultCamera" asks the running scene, so it is of use only once a scene runs.
#define JSB_CAMERA_STATICS(F)                                                                                       \
    F("create", js_cocos2dx_Camera_create, (Static<&Camera::create>))                                               \
    F("createPerspective", js_cocos2dx_Camera_createPerspective, (Static<&Camera::createPerspective>))              \
    F("createOrthographic", js_cocos2dx_Camera_createOrthographic, (Static<&Camera::createOrthographic>))           \
    F("getDefaultCamera", js_cocos2dx_Camera_getDefaultCamera, (Static<&Camera::getDefaultCamera>))                 \
    F("getVisitingCamera", js_cocos2dx_Camera_getVisitingCamera, (Static<&visitingCamera>))

// Scripts place and turn a camera with the functions inherited from Node.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Camera, Camera)
JSB_DEFINE_CLASS(js_cocos2dx, Camera, "Camera", Camera, "cocos2d::Camera", js_cocos2dx_Node_prototype,
                 js_cocos2dx_Camera_constructor, JSB_CAMERA_FUNCTIONS, JSB_CAMERA_STATICS)
