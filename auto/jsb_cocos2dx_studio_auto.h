#pragma once

// The generated editor-format unit: the timeline, action-manager, component
// and armature classes of the editor's module in "ccs".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the armature and timeline classes in "ccs".
void jsb_cocos2dx_studio_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that every prototype of the unit carries.
extern const JSPropertySpec js_cocos2dx_studio_propertyTable[];

// The unit's classes in the order of registration, parents first; each by
// its engine class's name ("ActionManagerEx" is the script class
// "ActionManager").
#define JSB_STUDIO_CLASS_LIST(X)                                                                                  \
    X(ObjectExtensionData) X(Frame) X(ScaleFrame) X(ProcessBase) X(Tween) X(ContourData) X(ComAudio)              \
    X(ActionTimeline) X(InnerActionFrame) X(ActionTimelineData) X(MovementData) X(ArmatureDataManager)            \
    X(ColorFrame) X(ZOrderFrame) X(Timeline) X(ColliderBody) X(InputDelegate) X(ComController)                     \
    X(DecorativeDisplay) X(SkewFrame) X(RotationSkewFrame) X(ColliderFilter) X(VisibleFrame) X(PositionFrame)     \
    X(RotationFrame) X(ColliderDetector) X(BatchNode) X(ActionObject) X(Skin) X(EventFrame) X(ComRender)          \
    X(DisplayManager) X(ArmatureAnimation) X(Armature) X(ActionManagerEx) X(Bone) X(ComAttribute) X(TextureData)  \
    X(AlphaFrame) X(AnimationData) X(AnchorPointFrame) X(TextureFrame) X(BaseData)

#define JSB_DECLARE_STUDIO_CLASS(Class) JSB_DECLARE_CLASS(js_cocos2dx_studio, Class)
JSB_STUDIO_CLASS_LIST(JSB_DECLARE_STUDIO_CLASS)
