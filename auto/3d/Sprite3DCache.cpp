// "Sprite3DCache": the engine's cache of read models, which scripts reach
// through getInstance and cannot construct.
#include "auto/3d/ThreeDClasses.h"

#include "3d/Sprite3DCache.h"
#include "ScriptingCore.h"

using cocos2d::Sprite3DCache;
using namespace jsb;

namespace {

// The destroyed cache's script object stands for nothing afterwards: later
// calls through it answer " : Invalid Native Object".
void destroyModelCacheAndUntie() {
    jsb_unbind_native(ScriptingCore::getInstance()->getContext(), Sprite3DCache::getInstance());
    Sprite3DCache::destroyInstance();
}

} // namespace

#define JSB_3D_SPRITE3DCACHE_FUNCTIONS(F)                 \
    JSB_3D_METHOD(Sprite3DCache, removeSprite3DData, F)   \
    JSB_3D_METHOD(Sprite3DCache, removeAllSprite3DData, F)

#define JSB_3D_SPRITE3DCACHE_STATICS(F)                                                                   \
    F("destroyInstance", js_cocos2dx_3d_Sprite3DCache_destroyInstance, (Static<&destroyModelCacheAndUntie>)) \
    JSB_3D_STATIC(Sprite3DCache, getInstance, F)

JSB_3D_CLASS_WITH(Sprite3DCache, noParent, refusingConstructor, JSB_3D_SPRITE3DCACHE_FUNCTIONS,
                  JSB_3D_SPRITE3DCACHE_STATICS)
