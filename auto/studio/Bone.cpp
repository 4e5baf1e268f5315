// "Bone": one bone of an armature, with its displays and tween.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::Bone;
using namespace jsb;

// For members with one signature: the word given becomes the script name, the wrapper suffix and
// the engine member together. A member that gains a second overload in the engine stops compiling
// here and needs an entry with its signature spelled out.
#define JSB_BONE_METHOD(member, F) F(#member, js_cocos2dx_studio_Bone_##member, (Method<&Bone::member>))
// One overload as a candidate for Overloaded; the signature includes the return type, which must
// match the engine's declaration exactly.
#define JSB_BONE_SIGNATURE(member, ...) Candidate<JSB_MEMBER(Bone, member, __VA_ARGS__)>

// Both forms of addDisplay take an object and an index, so the number of arguments cannot tell
// them apart; the native type of the first argument has to, a Node against a DisplayData. The
// entries for init and removeFromParent write out their signatures to fix one form: init with the
// bone's name, and removeFromParent with a flag that says whether the child bones go as well. In
// scripts that entry also hides the function of the same name on Node's prototype, so a bone is
// taken out through its own version.
#define JSB_BONE_FUNCTIONS(F)                                                                                     \
    JSB_BONE_METHOD(addChildBone, F)                                                                              \
    F("addDisplay", js_cocos2dx_studio_Bone_addDisplay,                                                           \
      (Overloaded<JSB_BONE_SIGNATURE(addDisplay, void(cocos2d::Node*, int)),                                       \
                  JSB_BONE_SIGNATURE(addDisplay, void(cocostudio::DisplayData*, int))>))                          \
    JSB_BONE_METHOD(changeDisplayWithIndex, F)                                                                    \
    JSB_BONE_METHOD(changeDisplayWithName, F)                                                                     \
    JSB_BONE_METHOD(getArmature, F)                                                                               \
    JSB_BONE_METHOD(getBlendFunc, F)                                                                              \
    JSB_BONE_METHOD(getChildArmature, F)                                                                          \
    JSB_BONE_METHOD(getColliderDetector, F)                                                                       \
    JSB_BONE_METHOD(getDisplayManager, F)                                                                         \
    JSB_BONE_METHOD(getDisplayRenderNode, F)                                                                      \
    JSB_BONE_METHOD(getDisplayRenderNodeType, F)                                                                  \
    JSB_BONE_METHOD(getNodeToArmatureTransform, F)                                                                \
    JSB_BONE_METHOD(getParentBone, F)                                                                             \
    JSB_BONE_METHOD(getTween, F)                                                                                  \
    JSB_BONE_METHOD(getWorldInfo, F)                                                                              \
    F("init", js_cocos2dx_studio_Bone_init, (Method<JSB_MEMBER(Bone, init, bool(const std::string&))>))            \
    JSB_BONE_METHOD(isBlendDirty, F)                                                                              \
    JSB_BONE_METHOD(isIgnoreMovementBoneData, F)                                                                  \
    JSB_BONE_METHOD(isTransformDirty, F)                                                                          \
    JSB_BONE_METHOD(removeChildBone, F)                                                                           \
    JSB_BONE_METHOD(removeDisplay, F)                                                                             \
    F("removeFromParent", js_cocos2dx_studio_Bone_removeFromParent,                                               \
      (Method<JSB_MEMBER(Bone, removeFromParent, void(bool))>))                                                   \
    JSB_BONE_METHOD(setArmature, F)                                                                               \
    JSB_BONE_METHOD(setBlendDirty, F)                                                                             \
    JSB_BONE_METHOD(setBlendFunc, F)                                                                              \
    JSB_BONE_METHOD(setBoneData, F)                                                                               \
    JSB_BONE_METHOD(setChildArmature, F)                                                                          \
    JSB_BONE_METHOD(setIgnoreMovementBoneData, F)                                                                 \
    JSB_BONE_METHOD(setParentBone, F)                                                                             \
    JSB_BONE_METHOD(setTransformDirty, F)                                                                         \
    JSB_BONE_METHOD(updateColor, F)                                                                               \
    JSB_BONE_METHOD(updateZOrder, F)
// Written by hand because JSB_STUDIO_CREATE takes just a type and a name and has no place for
// signatures. The candidates differ in argument count: create("arm") reaches the form with a name,
// create() the one without. StaticOverloaded stands where Overloaded would for object functions,
// as there is no object to call on.
#define JSB_BONE_STATICS(F)                                                                                       \
    F("create", js_cocos2dx_studio_Bone_create,                                                                   \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(Bone, create, Bone*(const std::string&))>,                    \
                        Candidate<JSB_STATIC_MEMBER(Bone, create, Bone*())>>))

// With Node's prototype as parent, a script call on a bone looks in this table first and then
// among the functions of Node. A name added here therefore shadows a Node function of the same
// name for bones, which matters when the two take different arguments.
JSB_STUDIO_COCOSTUDIO_CLASS(Bone, js_cocos2dx_Node_prototype, JSB_BONE_FUNCTIONS, JSB_BONE_STATICS)
