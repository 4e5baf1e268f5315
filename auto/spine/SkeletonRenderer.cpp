// "Skeleton": a node showing a skeleton loaded from a skeleton file and an atlas.
#include "auto/spine/SpineClasses.h"

#include "spine/SkeletonRenderer.h"

using spine::SkeletonRenderer;

// Builds the script class Skeleton from a table whose rows pair a script name with the native
// function that serves it and, in parentheses, the type that does the work. The table is a macro
// over F, so it yields nothing until JSB_SPINE_CLASS at the end takes it together with the
// statics. This helper writes the row of a member whose script name equals its C++ name.
// `&SkeletonRenderer::member` has to name a single function, so an overloaded member gets a
// written-out row with its signatures.
#define JSB_SPINE_SKELETON_METHOD(member, F)                                                                      \
    F(#member, js_cocos2dx_spine_SkeletonRenderer_##member, (jsb::Method<&SkeletonRenderer::member>))

// The parentheses keep the commas of a template list from splitting F's argument. setAttachment
// and setSkin list two candidates with equal parameter counts, so the count cannot choose between
// them. A member pointer carries no C++ default arguments, which is why initWithFile names
// jsb::defaults::oneFloat for a scale left out. On a valid node, initWithData reports bad
// arguments for one or two arguments and a wrong count for other numbers. getSkeleton accepts no
// arguments and gives null, without calling jsval_from_SpineSkeleton, while there is no skeleton.
#define JSB_SPINE_SKELETON_FUNCTIONS(F)                                                                            \
    JSB_SPINE_SKELETON_METHOD(setTimeScale, F)                                                                     \
    JSB_SPINE_SKELETON_METHOD(getDebugSlotsEnabled, F)                                                             \
    F("setAttachment", js_cocos2dx_spine_SkeletonRenderer_setAttachment,                                           \
      (jsb::Overloaded<                                                                                            \
          jsb::Candidate<JSB_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const char*))>,      \
          jsb::Candidate<JSB_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const std::string&))>>)) \
    JSB_SPINE_SKELETON_METHOD(setBonesToSetupPose, F)                                                              \
    JSB_SPINE_SKELETON_METHOD(isOpacityModifyRGB, F)                                                               \
    F("initWithData", js_cocos2dx_spine_SkeletonRenderer_initWithData,                                             \
      (jsb::SkeletonDataRefusal<SkeletonRenderer>))                                                                \
    JSB_SPINE_SKELETON_METHOD(setDebugSlotsEnabled, F)                                                             \
    JSB_SPINE_SKELETON_METHOD(setSlotsToSetupPose, F)                                                              \
    JSB_SPINE_SKELETON_METHOD(setOpacityModifyRGB, F)                                                              \
    JSB_SPINE_SKELETON_METHOD(setToSetupPose, F)                                                                   \
    JSB_SPINE_SKELETON_METHOD(getBlendFunc, F)                                                                     \
    JSB_SPINE_SKELETON_METHOD(drawSkeleton, F)                                                                     \
    JSB_SPINE_SKELETON_METHOD(updateWorldTransform, F)                                                             \
    JSB_SPINE_SKELETON_METHOD(initialize, F)                                                                       \
    JSB_SPINE_SKELETON_METHOD(setDebugBonesEnabled, F)                                                             \
    JSB_SPINE_SKELETON_METHOD(getDebugBonesEnabled, F)                                                             \
    JSB_SPINE_SKELETON_METHOD(getTimeScale, F)                                                                     \
    F("initWithFile", js_cocos2dx_spine_SkeletonRenderer_initWithFile,                                             \
      (jsb::Overloaded<jsb::Candidate<&SkeletonRenderer::initWithFile, jsb::defaults::oneFloat>>))                 \
    JSB_SPINE_SKELETON_METHOD(setBlendFunc, F)                                                                     \
    F("setSkin", js_cocos2dx_spine_SkeletonRenderer_setSkin,                                                       \
      (jsb::Overloaded<jsb::Candidate<JSB_MEMBER(SkeletonRenderer, setSkin, bool(const char*))>,                   \
                       jsb::Candidate<JSB_MEMBER(SkeletonRenderer, setSkin, bool(const std::string&))>>))          \
    F("getSkeleton", js_cocos2dx_spine_SkeletonRenderer_getSkeleton,                                               \
      (jsb::RecordGetter<SkeletonRenderer, spine::spSkeleton, &SkeletonRenderer::getSkeleton,                      \
                         jsval_from_SpineSkeleton>))

#define JSB_SPINE_SKELETON_STATICS(F) JSB_SPINE_CREATE(SkeletonRenderer, F)

// This also defines the constructor: `new Skeleton()` loads nothing, two file names load at scale
// 1.0, and a third argument replaces that scale. One argument, or four, makes no native object and
// ends in an error. The Node prototype is the parent, so inherited node functions need no row
// here.
JSB_SPINE_CLASS(SkeletonRenderer, "Skeleton", js_cocos2dx_Node_prototype, JSB_SPINE_SKELETON_FUNCTIONS,
                JSB_SPINE_SKELETON_STATICS)
