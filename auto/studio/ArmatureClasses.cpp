// The armature classes of "ccs": registered with their parents and
// constructors ("Armature" with "ctor"); their functions come with the
// armature module.
#include "auto/studio/StudioClasses.h"

#include "studio/ArmatureTypes.h"

// The table takes another macro, F, and applies it to an entry made of script name, wrapper name
// and binding, so the same list can be expanded with different meanings of F. The binding stands
// in parentheses because the preprocessor splits arguments at the comma between the angle
// brackets; without them F would get four arguments instead of three.
#define JSB_STUDIO_ARMATURE_FUNCTIONS(F)                                                                          \
    F("ctor", js_cocos2dx_studio_Armature_ctor,                                                                   \
      (jsb::CtorMethod<cocostudio::Armature, js_cocos2dx_studio_Armature_rootName>))

// The prototype named in each line decides what scripts inherit: Tween and ArmatureAnimation build
// on ProcessBase, Skin on Sprite, and BatchNode, Armature and Bone on Node, while jsb::noParent
// starts a chain of its own. Bone, BatchNode and the data records also have class lines with
// function tables in sources of their own, under the same parents, so a parent changed here has to
// be changed there too.
JSB_STUDIO_COCOSTUDIO_CLASS(ProcessBase, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(Tween, js_cocos2dx_studio_ProcessBase_prototype, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(ContourData, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(MovementData, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(ArmatureDataManager, "ArmatureDataManager", jsb::noParent, JSB_NO_FUNCTIONS,
                          JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(ColliderBody, "ColliderBody", jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(DecorativeDisplay, "DecorativeDisplay", jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(ColliderFilter, "ColliderFilter", jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(ColliderDetector, "ColliderDetector", jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(BatchNode, "BatchNode", js_cocos2dx_Node_prototype, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(Skin, js_cocos2dx_Sprite_prototype, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(DisplayManager, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(ArmatureAnimation, js_cocos2dx_studio_ProcessBase_prototype, JSB_NO_FUNCTIONS,
                            JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(Armature, js_cocos2dx_Node_prototype, JSB_STUDIO_ARMATURE_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(Bone, js_cocos2dx_Node_prototype, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(TextureData, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(AnimationData, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_COCOSTUDIO_CLASS(BaseData, jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
