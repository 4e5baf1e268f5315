// "Armature": a node of bones that plays the movements of its animation.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::Armature;
using cocostudio::Bone;
using namespace jsb;

// Publishes the armature node to scripts: its bones, its animation, its data and its drawing
// settings. Three helpers feed the tables: this one for members with a single meaning, and the
// next two for overloads, which are picked by writing out their signature. Everything is expanded
// by the class macro on the last line, so names used in the tables need to be declared there and
// not where the tables are defined.
#define JSB_ARMATURE_METHOD(member, F) F(#member, js_cocos2dx_studio_Armature_##member, (Method<&Armature::member>))
// Both this helper and the next are variadic so that a signature with commas, such as `bool(const
// std::string&, Bone*)`, passes through whole.
#define JSB_ARMATURE_SIGNATURE(member, ...) Candidate<JSB_MEMBER(Armature, member, __VA_ARGS__)>
// Static functions need their own selector because their address is an ordinary function pointer,
// not a pointer to member, so JSB_MEMBER's form would not fit create.
#define JSB_ARMATURE_CREATE(...) Candidate<JSB_STATIC_MEMBER(Armature, create, __VA_ARGS__)>

// boundingBox is the script name of getBoundingBox; its signature ends in const because that is
// part of a member function's type and has to match. The init candidates take two arguments and
// one, so `init("hero")` fits only the second. The ctor row names no member: CtorMethod gets the
// class and js_cocos2dx_studio_Armature_rootName, the name its native objects are rooted under.
#define JSB_ARMATURE_FUNCTIONS(F)                                                                                 \
    JSB_ARMATURE_METHOD(addBone, F)                                                                               \
    F("boundingBox", js_cocos2dx_studio_Armature_getBoundingBox,                                                  \
      (Method<JSB_MEMBER(Armature, getBoundingBox, cocos2d::Rect() const)>))                                      \
    JSB_ARMATURE_METHOD(changeBoneParent, F)                                                                      \
    JSB_ARMATURE_METHOD(getAnimation, F)                                                                          \
    JSB_ARMATURE_METHOD(getArmatureData, F)                                                                       \
    JSB_ARMATURE_METHOD(getArmatureTransformDirty, F)                                                             \
    JSB_ARMATURE_METHOD(getBatchNode, F)                                                                          \
    JSB_ARMATURE_METHOD(getBlendFunc, F)                                                                          \
    JSB_ARMATURE_METHOD(getBone, F)                                                                               \
    JSB_ARMATURE_METHOD(getBoneAtPoint, F)                                                                        \
    JSB_ARMATURE_METHOD(getBoneDic, F)                                                                            \
    JSB_ARMATURE_METHOD(getOffsetPoints, F)                                                                       \
    JSB_ARMATURE_METHOD(getParentBone, F)                                                                         \
    JSB_ARMATURE_METHOD(getVersion, F)                                                                            \
    F("init", js_cocos2dx_studio_Armature_init,                                                                   \
      (Overloaded<JSB_ARMATURE_SIGNATURE(init, bool(const std::string&, Bone*)),                                   \
                  JSB_ARMATURE_SIGNATURE(init, bool(const std::string&))>))                                       \
    JSB_ARMATURE_METHOD(removeBone, F)                                                                            \
    JSB_ARMATURE_METHOD(setAnimation, F)                                                                          \
    JSB_ARMATURE_METHOD(setArmatureData, F)                                                                       \
    JSB_ARMATURE_METHOD(setBatchNode, F)                                                                          \
    JSB_ARMATURE_METHOD(setBlendFunc, F)                                                                          \
    JSB_ARMATURE_METHOD(setParentBone, F)                                                                         \
    JSB_ARMATURE_METHOD(setVersion, F)                                                                            \
    JSB_ARMATURE_METHOD(updateOffsetPoint, F)                                                                     \
    F("ctor", js_cocos2dx_studio_Armature_ctor, (CtorMethod<Armature, js_cocos2dx_studio_Armature_rootName>))
// The three create overloads take one, zero and two arguments, so their order in the list does not
// decide which one a given count fits.
#define JSB_ARMATURE_STATICS(F)                                                                                   \
    F("create", js_cocos2dx_studio_Armature_create,                                                               \
      (StaticOverloaded<JSB_ARMATURE_CREATE(Armature*(const std::string&)), JSB_ARMATURE_CREATE(Armature*()),      \
                        JSB_ARMATURE_CREATE(Armature*(const std::string&, Bone*))>))

JSB_STUDIO_COCOSTUDIO_CLASS(Armature, js_cocos2dx_Node_prototype, JSB_ARMATURE_FUNCTIONS, JSB_ARMATURE_STATICS)
