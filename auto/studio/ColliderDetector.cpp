// "ColliderDetector" with "ColliderBody" and "ColliderFilter": the contours
// of a bone's display, placed in the world.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::Bone;
using cocostudio::ColliderDetector;
using namespace jsb;

// The member's name is also the script name and the wrapper suffix, so a script function with
// another name needs an entry of its own.
#define JSB_COLLIDERDETECTOR_METHOD(member, F)                                                                    \
    F(#member, js_cocos2dx_studio_ColliderDetector_##member, (Method<&ColliderDetector::member>))

// The two forms of init differ in argument count, one bone or nothing, so no call fits both. A
// detector set up without a bone can be given one later through setBone.
#define JSB_COLLIDERDETECTOR_FUNCTIONS(F)                                                                         \
    JSB_COLLIDERDETECTOR_METHOD(getActive, F)                                                                     \
    JSB_COLLIDERDETECTOR_METHOD(getBone, F)                                                                       \
    JSB_COLLIDERDETECTOR_METHOD(getColliderBodyList, F)                                                           \
    F("init", js_cocos2dx_studio_ColliderDetector_init,                                                           \
      (Overloaded<Candidate<JSB_MEMBER(ColliderDetector, init, bool(Bone*))>,                                      \
                  Candidate<JSB_MEMBER(ColliderDetector, init, bool())>>))                                        \
    JSB_COLLIDERDETECTOR_METHOD(removeAll, F)                                                                     \
    JSB_COLLIDERDETECTOR_METHOD(setActive, F)                                                                     \
    JSB_COLLIDERDETECTOR_METHOD(setBone, F)                                                                       \
    JSB_COLLIDERDETECTOR_METHOD(updateTransform, F)
// Mirrors the two forms of init: create(bone) ties the detector to its bone at once, create()
// leaves that to setBone. The return type belongs to the signature and is part of what selects the
// function.
#define JSB_COLLIDERDETECTOR_STATICS(F)                                                                           \
    F("create", js_cocos2dx_studio_ColliderDetector_create,                                                       \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(ColliderDetector, create, ColliderDetector*(Bone*))>,          \
                        Candidate<JSB_STATIC_MEMBER(ColliderDetector, create, ColliderDetector*())>>))

// ColliderBody and ColliderFilter have no functions to call, but they still get a class each. The
// list from getColliderBodyList holds ColliderBody objects, and the class gives those a script
// type.
JSB_STUDIO_REFUSING_CLASS(ColliderBody, "ColliderBody", jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(ColliderFilter, "ColliderFilter", jsb::noParent, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_STUDIO_REFUSING_CLASS(ColliderDetector, "ColliderDetector", jsb::noParent, JSB_COLLIDERDETECTOR_FUNCTIONS,
                          JSB_COLLIDERDETECTOR_STATICS)
