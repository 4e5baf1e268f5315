// "Skeleton3D": the bones of a model; bones have no script class.
#include "auto/3d/ThreeDClasses.h"

#include "3d/Skeleton3D.h"

using cocos2d::Skeleton3D;
using namespace jsb;

// One argument supplies three things: getRootBone becomes the script name "getRootBone", the end
// of js_cocos2dx_3d_Skeleton3D_getRootBone, and the engine member itself. It must therefore be
// spelled exactly as in the engine.
#define JSB_3D_SKELETON3D_BONE_GETTER(member, Parameter, F) \
    F(#member, js_cocos2dx_3d_Skeleton3D_##member, (Method<&unpublished<&Skeleton3D::member, Skeleton3D, Parameter>>))

// The parameter types given to the bone getters have to match the engine's: the root lookup takes
// a signed index, the general one an unsigned index.
#define JSB_3D_SKELETON3D_FUNCTIONS(F)                                  \
    JSB_3D_METHOD(Skeleton3D, removeAllBones, F)                        \
    JSB_3D_METHOD(Skeleton3D, addBone, F)                               \
    JSB_3D_SKELETON3D_BONE_GETTER(getBoneByName, const std::string&, F) \
    JSB_3D_SKELETON3D_BONE_GETTER(getRootBone, int, F)                  \
    JSB_3D_METHOD(Skeleton3D, updateBoneMatrix, F)                      \
    JSB_3D_SKELETON3D_BONE_GETTER(getBoneByIndex, unsigned int, F)      \
    JSB_3D_METHOD(Skeleton3D, getRootCount, F)                          \
    JSB_3D_METHOD(Skeleton3D, getBoneIndex, F)                          \
    JSB_3D_METHOD(Skeleton3D, getBoneCount, F)

JSB_3D_CLASS(Skeleton3D, noParent, JSB_3D_SKELETON3D_FUNCTIONS, JSB_NO_FUNCTIONS)
