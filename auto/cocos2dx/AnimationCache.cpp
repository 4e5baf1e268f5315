// "AnimationCache": animations by name, from scripts or animation files.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Animation.h"
#include "2d/AnimationCache.h"

namespace {

// Goes with the JSB_DEFINE_CONSTRUCTOR line below; both carry the same class name.
constexpr char js_cocos2dx_AnimationCache_rootName[] = "cocos2d::AnimationCache";

using cocos2d::AnimationCache;
using namespace jsb;

} // namespace

// The script name "addAnimations" differs from the C++ member, addAnimationsWithFile, and takes
// the path of a property list. "addAnimationsWithDictionary" takes the same content already
// parsed. "getAnimation" yields null for a name that was not added, so scripts have to check it.
#define JSB_ANIMATIONCACHE_FUNCTIONS(F)                                                                             \
    F("getAnimation", js_cocos2dx_AnimationCache_getAnimation, (Method<&AnimationCache::getAnimation>))             \
    F("addAnimation", js_cocos2dx_AnimationCache_addAnimation, (Method<&AnimationCache::addAnimation>))             \
    F("init", js_cocos2dx_AnimationCache_init, (Method<&AnimationCache::init>))                                     \
    F("addAnimationsWithDictionary", js_cocos2dx_AnimationCache_addAnimationsWithDictionary,                        \
      (Method<&AnimationCache::addAnimationsWithDictionary>))                                                       \
    F("removeAnimation", js_cocos2dx_AnimationCache_removeAnimation, (Method<&AnimationCache::removeAnimation>))    \
    F("addAnimations", js_cocos2dx_AnimationCache_addAnimationsWithFile,                                            \
      (Method<&AnimationCache::addAnimationsWithFile>))

// After "destroyInstance" the next "getInstance" makes a new, empty cache, so animations added
// earlier must be added again.
#define JSB_ANIMATIONCACHE_STATICS(F)                                                                               \
    F("destroyInstance", js_cocos2dx_AnimationCache_destroyInstance, (Static<&AnimationCache::destroyInstance>))    \
    F("getInstance", js_cocos2dx_AnimationCache_getInstance, (Static<&AnimationCache::getInstance>))

// A cache that a script constructs itself is separate from the shared one: what is added to it
// cannot be found through "getInstance".
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, AnimationCache, AnimationCache)
JSB_DEFINE_CLASS(js_cocos2dx, AnimationCache, "AnimationCache", AnimationCache, "cocos2d::AnimationCache",
                 jsb::noParent, js_cocos2dx_AnimationCache_constructor, JSB_ANIMATIONCACHE_FUNCTIONS,
                 JSB_ANIMATIONCACHE_STATICS)
