// "AsyncTaskPool": the engine's worker threads, which scripts can stop by
// task type or end as a whole ("destoryInstance", the engine's name).
#include "auto/cocos2dx/CoreUnit.h"

#include "base/AsyncTaskPool.h"

namespace {

using cocos2d::AsyncTaskPool;
using namespace jsb;

} // namespace

#define JSB_ASYNCTASKPOOL_FUNCTIONS(F)                                                                              \
    F("stopTasks", js_cocos2dx_AsyncTaskPool_stopTasks, (Method<&AsyncTaskPool::stopTasks>))

#define JSB_ASYNCTASKPOOL_STATICS(F)                                                                                \
    F("getInstance", js_cocos2dx_AsyncTaskPool_getInstance, (Static<&AsyncTaskPool::getInstance>))                \
    F("destoryInstance", js_cocos2dx_AsyncTaskPool_destoryInstance, (Static<&AsyncTaskPool::destoryInstance>))

JSB_DEFINE_CLASS(js_cocos2dx, AsyncTaskPool, "AsyncTaskPool", AsyncTaskPool, "cocos2d::AsyncTaskPool", jsb::noParent,
                 refusingConstructor, JSB_ASYNCTASKPOOL_FUNCTIONS, JSB_ASYNCTASKPOOL_STATICS)
