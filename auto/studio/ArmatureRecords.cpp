// The armature records that scripts build or read: "BaseData",
// "AnimationData", "MovementData", "TextureData" and "ContourData" (their
// fields are accessor properties of the studio manual unit).
#include "auto/studio/ArmatureBinding.h"

using namespace cocostudio;
using namespace jsb;

// The class is a parameter because five tables share this macro. It is pasted into the wrapper
// name, so it must be a bare name: BaseData with getColor gives
// js_cocos2dx_studio_BaseData_getColor, while cocostudio::BaseData could not be pasted that way.
// The using directive for cocostudio lets the same bare name serve in the member pointer.
#define JSB_ARMATURE_RECORD_METHOD(Class, member, F)                                                              \
    F(#member, js_cocos2dx_studio_##Class##_##member, (Method<&Class::member>))

// The colour functions handle the four channels as one value, next to the separate fields of the
// record.
#define JSB_BASEDATA_FUNCTIONS(F)                                                                                 \
    JSB_ARMATURE_RECORD_METHOD(BaseData, getColor, F)                                                             \
    JSB_ARMATURE_RECORD_METHOD(BaseData, setColor, F)
// The C++ type comes first and the bare class name second. They look alike here because of the
// using directive; BatchNode.cpp has to write the type with its namespace.
#define JSB_BASEDATA_STATICS(F) JSB_STUDIO_CREATE(BaseData, BaseData, F)

// A movement is stored under the name it has when it is added, so its name must be set before
// addMovement for getMovement to find it.
#define JSB_ANIMATIONDATA_FUNCTIONS(F)                                                                            \
    JSB_ARMATURE_RECORD_METHOD(AnimationData, addMovement, F)                                                     \
    JSB_ARMATURE_RECORD_METHOD(AnimationData, getMovement, F)                                                     \
    JSB_ARMATURE_RECORD_METHOD(AnimationData, getMovementCount, F)
#define JSB_ANIMATIONDATA_STATICS(F) JSB_STUDIO_CREATE(AnimationData, AnimationData, F)

// Bone data is likewise filed by its own name, which must be set before the call.
#define JSB_MOVEMENTDATA_FUNCTIONS(F)                                                                             \
    JSB_ARMATURE_RECORD_METHOD(MovementData, addMovementBoneData, F)                                              \
    JSB_ARMATURE_RECORD_METHOD(MovementData, getMovementBoneData, F)
#define JSB_MOVEMENTDATA_STATICS(F) JSB_STUDIO_CREATE(MovementData, MovementData, F)

// Contours are kept in the order they are added, and getContourData reads them by index from 0.
#define JSB_TEXTUREDATA_FUNCTIONS(F)                                                                              \
    JSB_ARMATURE_RECORD_METHOD(TextureData, addContourData, F)                                                    \
    JSB_ARMATURE_RECORD_METHOD(TextureData, getContourData, F)                                                    \
    JSB_ARMATURE_RECORD_METHOD(TextureData, init, F)
#define JSB_TEXTUREDATA_STATICS(F) JSB_STUDIO_CREATE(TextureData, TextureData, F)

// Each vertex is appended to the list, so the order of the calls is the order of the points along
// the contour.
#define JSB_CONTOURDATA_FUNCTIONS(F)                                                                              \
    JSB_ARMATURE_RECORD_METHOD(ContourData, addVertex, F)                                                         \
    JSB_ARMATURE_RECORD_METHOD(ContourData, init, F)
#define JSB_CONTOURDATA_STATICS(F) JSB_STUDIO_CREATE(ContourData, ContourData, F)

// None of the five names another as its parent, so their lines can stand in any order, and
// getColor and setColor of BaseData are not inherited by the other four.
JSB_STUDIO_COCOSTUDIO_CLASS(BaseData, jsb::noParent, JSB_BASEDATA_FUNCTIONS, JSB_BASEDATA_STATICS)
JSB_STUDIO_COCOSTUDIO_CLASS(AnimationData, jsb::noParent, JSB_ANIMATIONDATA_FUNCTIONS, JSB_ANIMATIONDATA_STATICS)
JSB_STUDIO_COCOSTUDIO_CLASS(MovementData, jsb::noParent, JSB_MOVEMENTDATA_FUNCTIONS, JSB_MOVEMENTDATA_STATICS)
JSB_STUDIO_COCOSTUDIO_CLASS(TextureData, jsb::noParent, JSB_TEXTUREDATA_FUNCTIONS, JSB_TEXTUREDATA_STATICS)
JSB_STUDIO_COCOSTUDIO_CLASS(ContourData, jsb::noParent, JSB_CONTOURDATA_FUNCTIONS, JSB_CONTOURDATA_STATICS)
