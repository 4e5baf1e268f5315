// "Scheduler": the engine's scheduler. Its time scale, its update step, its
// bulk unscheduling and the queueing of a function onto the main thread; the
// hand-written unit adds the scheduling of script functions.
#include "auto/cocos2dx/CoreUnit.h"

#include "base/Scheduler.h"

namespace {

// The same text as the native name in the class definition; change them together.
constexpr char js_cocos2dx_Scheduler_rootName[] = "cocos2d::Scheduler";

using cocos2d::Scheduler;
using namespace jsb;

} // namespace

// "update" is normally driven by the director once a frame, so a script calling it on the
// director's scheduler moves its timers on by an extra step. "unscheduleAll" also reaches the
// system priority, where the action manager runs, and so stops running actions;
// "unscheduleAllWithMinPriority" with a minimum above that priority spares it.
#define JSB_SCHEDULER_FUNCTIONS(F)                                                                                  \
    F("getTimeScale", js_cocos2dx_Scheduler_getTimeScale, (Method<&Scheduler::getTimeScale>))                      \
    F("setTimeScale", js_cocos2dx_Scheduler_setTimeScale, (Method<&Scheduler::setTimeScale>))                      \
    F("update", js_cocos2dx_Scheduler_update, (Method<&Scheduler::update>))                                        \
    F("unscheduleAll", js_cocos2dx_Scheduler_unscheduleAll, (Method<&Scheduler::unscheduleAll>))                   \
    F("unscheduleAllWithMinPriority", js_cocos2dx_Scheduler_unscheduleAllWithMinPriority,                           \
      (Method<&Scheduler::unscheduleAllWithMinPriority>))                                                           \
    F("unscheduleScriptEntry", js_cocos2dx_Scheduler_unscheduleScriptEntry,                                         \
      (Method<&Scheduler::unscheduleScriptEntry>))                                                                  \
    F("performFunctionInCocosThread", js_cocos2dx_Scheduler_performFunctionInCocosThread,                           \
      (Method<&Scheduler::performFunctionInCocosThread>))

// Scripts may construct a scheduler, unlike the classes given refusingConstructor, but there is no
// "ctor" row. The class has jsb::noParent, so it gets no node functions.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Scheduler, Scheduler)
JSB_DEFINE_CLASS(js_cocos2dx, Scheduler, "Scheduler", Scheduler, "cocos2d::Scheduler", jsb::noParent,
                 js_cocos2dx_Scheduler_constructor, JSB_SCHEDULER_FUNCTIONS, JSB_NO_FUNCTIONS)
