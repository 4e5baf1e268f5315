// "Action", "FiniteTimeAction", "ActionInterval" and "ActionManager": the
// roots of every action class and the manager that steps them.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionInterval.h"
#include "actions/ActionManager.h"

namespace {

using cocos2d::Action;
using cocos2d::ActionInterval;
using cocos2d::ActionManager;
using cocos2d::FiniteTimeAction;
using cocos2d::Node;
using namespace jsb;

} // namespace

// A row holds the script name, the identifier of the native and the template that does the call.
// The template stands in parentheses so that commas in its arguments, as in the "ctor" row of the
// manager, do not split the macro's argument. The table lands on the "Action" prototype, so
// derived actions such as "Repeat" inherit "step" or "isDone" without a row of their own. A
// derived class that repeats a name hides the row here.
#define JSB_ACTION_FUNCTIONS(F)                                                                                     \
    F("startWithTarget", js_cocos2dx_Action_startWithTarget, (Method<&Action::startWithTarget>))                   \
    F("setOriginalTarget", js_cocos2dx_Action_setOriginalTarget, (Method<&Action::setOriginalTarget>))             \
    F("clone", js_cocos2dx_Action_clone, (Method<&Action::clone>))                                                 \
    F("getOriginalTarget", js_cocos2dx_Action_getOriginalTarget, (Method<&Action::getOriginalTarget>))             \
    F("stop", js_cocos2dx_Action_stop, (Method<&Action::stop>))                                                    \
    F("update", js_cocos2dx_Action_update, (Method<&Action::update>))                                              \
    F("getTarget", js_cocos2dx_Action_getTarget, (Method<&Action::getTarget>))                                     \
    F("step", js_cocos2dx_Action_step, (Method<&Action::step>))                                                    \
    F("setTag", js_cocos2dx_Action_setTag, (Method<&Action::setTag>))                                              \
    F("getTag", js_cocos2dx_Action_getTag, (Method<&Action::getTag>))                                              \
    F("setTarget", js_cocos2dx_Action_setTarget, (Method<&Action::setTarget>))                                     \
    F("isDone", js_cocos2dx_Action_isDone, (Method<&Action::isDone>))                                              \
    F("reverse", js_cocos2dx_Action_reverse, (Method<&Action::reverse>))

// Rows placed here are inherited by "ActionInterval" and the classes below it. "Speed" hangs
// directly under "Action", so it gets no "getDuration" or "setDuration" from this table.
#define JSB_FINITE_TIME_ACTION_FUNCTIONS(F)                                                                         \
    F("setDuration", js_cocos2dx_FiniteTimeAction_setDuration, (Method<&FiniteTimeAction::setDuration>))           \
    F("getDuration", js_cocos2dx_FiniteTimeAction_getDuration, (Method<&FiniteTimeAction::getDuration>))

// "initWithDuration" spells out its signature through JSB_MEMBER, which pins the one-float form,
// while the other rows take a plain member address and so need a name with a single meaning.
// "OrbitCamera" has a row of the same name, which hides this one for orbit cameras.
#define JSB_ACTION_INTERVAL_FUNCTIONS(F)                                                                            \
    F("getAmplitudeRate", js_cocos2dx_ActionInterval_getAmplitudeRate, (Method<&ActionInterval::getAmplitudeRate>)) \
    F("initWithDuration", js_cocos2dx_ActionInterval_initWithDuration,                                               \
      (Method<JSB_MEMBER(ActionInterval, initWithDuration, bool(float))>))                                          \
    F("setAmplitudeRate", js_cocos2dx_ActionInterval_setAmplitudeRate, (Method<&ActionInterval::setAmplitudeRate>)) \
    F("getElapsed", js_cocos2dx_ActionInterval_getElapsed, (Method<&ActionInterval::getElapsed>))

// "pauseAllRunningActions" hands back the targets it paused, and "resumeTargets" takes such a
// list, so scripts use them as a pair. The "ctor" row names js_cocos2dx_ActionManager_rootName
// before that constant appears; this works because a macro body is looked up where it is expanded,
// which is in the class definition further down.
#define JSB_ACTION_MANAGER_FUNCTIONS(F)                                                                             \
    F("getActionByTag", js_cocos2dx_ActionManager_getActionByTag, (Method<&ActionManager::getActionByTag>))        \
    F("removeActionByTag", js_cocos2dx_ActionManager_removeActionByTag, (Method<&ActionManager::removeActionByTag>)) \
    F("removeAllActions", js_cocos2dx_ActionManager_removeAllActions, (Method<&ActionManager::removeAllActions>))  \
    F("addAction", js_cocos2dx_ActionManager_addAction, (Method<&ActionManager::addAction>))                       \
    F("resumeTarget", js_cocos2dx_ActionManager_resumeTarget, (Method<&ActionManager::resumeTarget>))              \
    F("update", js_cocos2dx_ActionManager_update, (Method<&ActionManager::update>))                                \
    F("pauseTarget", js_cocos2dx_ActionManager_pauseTarget, (Method<&ActionManager::pauseTarget>))                 \
    F("getNumberOfRunningActionsInTarget", js_cocos2dx_ActionManager_getNumberOfRunningActionsInTarget,             \
      (Method<&ActionManager::getNumberOfRunningActionsInTarget>))                                                  \
    F("removeAllActionsFromTarget", js_cocos2dx_ActionManager_removeAllActionsFromTarget,                           \
      (Method<&ActionManager::removeAllActionsFromTarget>))                                                         \
    F("resumeTargets", js_cocos2dx_ActionManager_resumeTargets, (Method<&ActionManager::resumeTargets>))           \
    F("removeAction", js_cocos2dx_ActionManager_removeAction, (Method<&ActionManager::removeAction>))              \
    F("removeAllActionsByTag", js_cocos2dx_ActionManager_removeAllActionsByTag,                                     \
      (Method<&ActionManager::removeAllActionsByTag>))                                                              \
    F("pauseAllRunningActions", js_cocos2dx_ActionManager_pauseAllRunningActions,                                   \
      (Method<&ActionManager::pauseAllRunningActions>))                                                             \
    F("ctor", js_cocos2dx_ActionManager_ctor, (CtorMethod<ActionManager, js_cocos2dx_ActionManager_rootName>))

// "Action" is written out in full because JSB_REFUSING_ACTION pastes its Parent argument into a
// prototype name, and a root has no parent to paste. For "FiniteTimeAction" the macro yields
// js_cocos2dx_Action_prototype as the parent. These three classes refuse construction from script
// and serve as links of the prototype chain.
JSB_DEFINE_CLASS(js_cocos2dx, Action, "Action", Action, "cocos2d::Action", jsb::noParent, refusingConstructor,
                 JSB_ACTION_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_REFUSING_ACTION(FiniteTimeAction, Action, JSB_FINITE_TIME_ACTION_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_REFUSING_ACTION(ActionInterval, FiniteTimeAction, JSB_ACTION_INTERVAL_FUNCTIONS, JSB_NO_FUNCTIONS)

constexpr char js_cocos2dx_ActionManager_rootName[] = "cocos2d::ActionManager";
// This does by hand what JSB_CONSTRUCTED_ACTION does for actions, since the manager has no parent
// prototype either. The root name must come before the class definition, whose table expands the
// "ctor" row that uses it.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ActionManager, ActionManager)
JSB_DEFINE_CLASS(js_cocos2dx, ActionManager, "ActionManager", ActionManager, "cocos2d::ActionManager", jsb::noParent,
                 js_cocos2dx_ActionManager_constructor, JSB_ACTION_MANAGER_FUNCTIONS, JSB_NO_FUNCTIONS)

#define JSB_REGISTER_ACTION_CLASS(Class) js_cocos2dx_##Class##_register(cx, ns);

void js_cocos2dx_actions_register(JSContext* cx, JS::HandleObject ns) {
    // The list expands to one register call per name, starting with
    // js_cocos2dx_Action_register(cx, ns); and the semicolon comes from the macro. Order matters:
    // a parent has to stand before its children, as "ActionInterval" does before "ActionCamera"
    // and that before "OrbitCamera". A class that is defined but not listed is not published by
    // this function.
    JSB_ACTION_CLASS_LIST(JSB_REGISTER_ACTION_CLASS)
}
