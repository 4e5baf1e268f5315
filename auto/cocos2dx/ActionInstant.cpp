// The instant actions ("ActionInstant", "_CallFunc", "CallFunc", "RemoveSelf",
// "Show", "ToggleVisibility", "ReuseGrid", "StopGrid", "Place", "Hide",
// "FlipX", "FlipY"), "DelayTime", "Follow" and "ActionTween".
// "CallFunc" gets its "create" and "initWithFunction" from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionGrid.h"
#include "actions/ActionInstant.h"

namespace {

using cocos2d::ActionTween;
using cocos2d::CallFunc;
using cocos2d::DelayTime;
using cocos2d::FlipX;
using cocos2d::FlipY;
using cocos2d::Follow;
using cocos2d::Hide;
using cocos2d::Place;
using cocos2d::Rect;
using namespace jsb;

// Taking a function's address drops its C++ default arguments, so the Follow entries below have to
// state the default themselves. It goes in as a template argument, and for a class type such as
// Rect that takes a named object with static storage for the template to refer to.
const Rect zeroRect = Rect::ZERO;
// Used for the argument of RemoveSelf's "create" when a script leaves it out: create() acts as
// create(true), so the removed node is cleaned up as well.
const bool cleanUpByDefault = true;

} // namespace

// An entry gives the script name, the wrapper's identifier and the form of the call. The
// parentheses round the form matter: the comma in a list such as Method with a member and zeroRect
// would otherwise split it into two macro arguments.
#define JSB_CALL_FUNC_FUNCTIONS(F) F("execute", js_cocos2dx_CallFunc_execute, (Method<&CallFunc::execute>))

#define JSB_REMOVE_SELF_FUNCTIONS(F) JSB_ACTION_METHOD(RemoveSelf, init, F)
// RemoveSelf has no using declaration above, hence the written-out cocos2d:: in this entry.
#define JSB_REMOVE_SELF_STATICS(F)                                                                                 \
    F("create", js_cocos2dx_RemoveSelf_create, (Static<&cocos2d::RemoveSelf::create, cleanUpByDefault>))
#define JSB_SHOW_STATICS(F) JSB_ACTION_CREATE(Show, F)
#define JSB_TOGGLE_VISIBILITY_STATICS(F) JSB_ACTION_CREATE(ToggleVisibility, F)
#define JSB_REUSE_GRID_FUNCTIONS(F) JSB_ACTION_METHOD(ReuseGrid, initWithTimes, F)
#define JSB_REUSE_GRID_STATICS(F) JSB_ACTION_CREATE(ReuseGrid, F)
#define JSB_STOP_GRID_STATICS(F) JSB_ACTION_CREATE(StopGrid, F)

#define JSB_PLACE_FUNCTIONS(F) F("initWithPosition", js_cocos2dx_Place_initWithPosition, (Method<&Place::initWithPosition>))
#define JSB_PLACE_STATICS(F) F("create", js_cocos2dx_Place_create, (Static<&Place::create>))

#define JSB_HIDE_STATICS(F) F("create", js_cocos2dx_Hide_create, (Static<&Hide::create>))

#define JSB_FLIP_X_FUNCTIONS(F) F("initWithFlipX", js_cocos2dx_FlipX_initWithFlipX, (Method<&FlipX::initWithFlipX>))
#define JSB_FLIP_X_STATICS(F) F("create", js_cocos2dx_FlipX_create, (Static<&FlipX::create>))

#define JSB_FLIP_Y_FUNCTIONS(F) F("initWithFlipY", js_cocos2dx_FlipY_initWithFlipY, (Method<&FlipY::initWithFlipY>))
#define JSB_FLIP_Y_STATICS(F) F("create", js_cocos2dx_FlipY_create, (Static<&FlipY::create>))

#define JSB_DELAY_TIME_STATICS(F) F("create", js_cocos2dx_DelayTime_create, (Static<&DelayTime::create>))

// The default covers only the rectangle; the node to follow must be given. cocos2d-x reads a
// rectangle equal to Rect::ZERO as "no boundary", so after initWithTarget(node) "isBoundarySet"
// answers false.
#define JSB_FOLLOW_FUNCTIONS(F)                                                                                    \
    F("setBoundarySet", js_cocos2dx_Follow_setBoundarySet, (Method<&Follow::setBoundarySet>))                     \
    F("initWithTarget", js_cocos2dx_Follow_initWithTarget, (Method<&Follow::initWithTarget, zeroRect>))           \
    F("isBoundarySet", js_cocos2dx_Follow_isBoundarySet, (Method<&Follow::isBoundarySet>))
#define JSB_FOLLOW_STATICS(F) F("create", js_cocos2dx_Follow_create, (Static<&Follow::create, zeroRect>))

// The "ctor" entry names js_cocos2dx_ActionTween_rootName, which is declared further down. This
// works because names in a macro body are looked up where the macro is expanded, so the array only
// has to stay above the class line that uses this list.
#define JSB_ACTION_TWEEN_FUNCTIONS(F)                                                                              \
    F("initWithDuration", js_cocos2dx_ActionTween_initWithDuration,                                                 \
      (Method<JSB_MEMBER(ActionTween, initWithDuration, bool(float, const std::string&, float, float))>))          \
    F("ctor", js_cocos2dx_ActionTween_ctor, (CtorMethod<ActionTween, js_cocos2dx_ActionTween_rootName>))
#define JSB_ACTION_TWEEN_STATICS(F) F("create", js_cocos2dx_ActionTween_create, (Static<&ActionTween::create>))

// C++ and script names part in this table: scripts know CallFuncN as "CallFunc", while its C++
// parent CallFunc appears as "_CallFunc". CallFuncN lists no functions of its own, so its
// "execute" is the one inherited from "_CallFunc".
JSB_REFUSING_ACTION(ActionInstant, FiniteTimeAction, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(CallFunc, "_CallFunc", ActionInstant, JSB_CALL_FUNC_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(CallFuncN, "CallFunc", CallFunc, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(RemoveSelf, "RemoveSelf", ActionInstant, JSB_REMOVE_SELF_FUNCTIONS, JSB_REMOVE_SELF_STATICS)
JSB_CONSTRUCTED_ACTION(Show, "Show", ActionInstant, JSB_NO_FUNCTIONS, JSB_SHOW_STATICS)
JSB_CONSTRUCTED_ACTION(ToggleVisibility, "ToggleVisibility", ActionInstant, JSB_NO_FUNCTIONS,
                       JSB_TOGGLE_VISIBILITY_STATICS)
JSB_CONSTRUCTED_ACTION(ReuseGrid, "ReuseGrid", ActionInstant, JSB_REUSE_GRID_FUNCTIONS, JSB_REUSE_GRID_STATICS)
JSB_CONSTRUCTED_ACTION(StopGrid, "StopGrid", ActionInstant, JSB_NO_FUNCTIONS, JSB_STOP_GRID_STATICS)
JSB_CONSTRUCTED_ACTION(Place, "Place", ActionInstant, JSB_PLACE_FUNCTIONS, JSB_PLACE_STATICS)
JSB_CONSTRUCTED_ACTION(Hide, "Hide", ActionInstant, JSB_NO_FUNCTIONS, JSB_HIDE_STATICS)
JSB_CONSTRUCTED_ACTION(FlipX, "FlipX", ActionInstant, JSB_FLIP_X_FUNCTIONS, JSB_FLIP_X_STATICS)
JSB_CONSTRUCTED_ACTION(FlipY, "FlipY", ActionInstant, JSB_FLIP_Y_FUNCTIONS, JSB_FLIP_Y_STATICS)
JSB_CONSTRUCTED_ACTION(DelayTime, "DelayTime", ActionInterval, JSB_NO_FUNCTIONS, JSB_DELAY_TIME_STATICS)
JSB_CONSTRUCTED_ACTION(Follow, "Follow", Action, JSB_FOLLOW_FUNCTIONS, JSB_FOLLOW_STATICS)

constexpr char js_cocos2dx_ActionTween_rootName[] = "cocos2d::ActionTween";
JSB_GUARDED_ACTION(ActionTween, ActionInterval, JSB_ACTION_TWEEN_FUNCTIONS, JSB_ACTION_TWEEN_STATICS)
