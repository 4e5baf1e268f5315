// The actions built around other actions: "Repeat", "RepeatForever",
// "ReverseTime", "Sequence", "Spawn", "Speed" and "TargetedAction".
// "Sequence" and "Spawn" get their "create" from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionComposite.h"

namespace {

using cocos2d::Node;
using cocos2d::Repeat;
using cocos2d::RepeatForever;
using cocos2d::ReverseTime;
using cocos2d::Sequence;
using cocos2d::Spawn;
using cocos2d::Speed;
using cocos2d::TargetedAction;
using namespace jsb;

} // namespace

// A wrapper of one inner action: its create, init and the inner's accessors.
#define JSB_WRAPPING_FUNCTIONS(Class, F)                                                                           \
    JSB_ACTION_METHOD(Class, initWithAction, F)                                                                    \
    JSB_ACTION_METHOD(Class, getInnerAction, F)                                                                    \
    JSB_ACTION_METHOD(Class, setInnerAction, F)

// The class name is pasted into the native identifiers, giving js_cocos2dx_Repeat_initWithAction
// here, so several wrappers can share the rows without a clash.
#define JSB_REPEAT_FUNCTIONS(F) JSB_WRAPPING_FUNCTIONS(Repeat, F)
// The argument list follows from the type of Repeat::create, so it is not restated here.
#define JSB_REPEAT_STATICS(F) JSB_ACTION_CREATE(Repeat, F)
// The rows have the same names as those of "Repeat", but the arguments follow the members of
// RepeatForever, which take no count.
#define JSB_REPEAT_FOREVER_FUNCTIONS(F) JSB_WRAPPING_FUNCTIONS(RepeatForever, F)
// This needs RepeatForever::create to have a single form, as its plain address is taken.
#define JSB_REPEAT_FOREVER_STATICS(F) JSB_ACTION_CREATE(RepeatForever, F)

// Just the init row is taken, because JSB_WRAPPING_FUNCTIONS would also need getInnerAction and
// setInnerAction as members of ReverseTime.
#define JSB_REVERSE_TIME_FUNCTIONS(F) JSB_ACTION_METHOD(ReverseTime, initWithAction, F)
// The result is a new action that wraps the one passed in.
#define JSB_REVERSE_TIME_STATICS(F) JSB_ACTION_CREATE(ReverseTime, F)

// There is no statics table to match: JSB_ACTION_CREATE takes the address of one plain static
// member, which does not suit the engine's overloaded and variadic "create".
#define JSB_SEQUENCE_FUNCTIONS(F) JSB_ACTION_METHOD(Sequence, initWithTwoActions, F)
// As with "Sequence", a pair is the unit here; more actions mean nesting one pair in another.
#define JSB_SPAWN_FUNCTIONS(F) JSB_ACTION_METHOD(Spawn, initWithTwoActions, F)

// The speed rows are written out because their script names carry an underscore that the members
// lack, while JSB_ACTION_METHOD uses one name for both.
#define JSB_SPEED_FUNCTIONS(F)                                                                                     \
    JSB_WRAPPING_FUNCTIONS(Speed, F)                                                                               \
    F("_getSpeed", js_cocos2dx_Speed_getSpeed, (Method<&Speed::getSpeed>))                                         \
    F("_setSpeed", js_cocos2dx_Speed_setSpeed, (Method<&Speed::setSpeed>))
// The underscore does not extend to "create", which keeps its plain name.
#define JSB_SPEED_STATICS(F) JSB_ACTION_CREATE(Speed, F)

// Node*() selects the non-const getForcedTarget, since the engine also has a const one and a bare
// address would be ambiguous.
#define JSB_TARGETED_ACTION_FUNCTIONS(F)                                                                           \
    JSB_ACTION_METHOD(TargetedAction, initWithTarget, F)                                                           \
    F("getForcedTarget", js_cocos2dx_TargetedAction_getForcedTarget,                                                \
      (Overloaded<Candidate<JSB_MEMBER(TargetedAction, getForcedTarget, Node*())>>))                                \
    JSB_ACTION_METHOD(TargetedAction, setForcedTarget, F)                                                          \
    F("ctor", js_cocos2dx_TargetedAction_ctor, (CtorMethod<TargetedAction, js_cocos2dx_TargetedAction_rootName>))
// The forced target given at creation can be changed later through "setForcedTarget".
#define JSB_TARGETED_ACTION_STATICS(F) JSB_ACTION_CREATE(TargetedAction, F)

// The parent argument decides which rows are inherited: "Speed" sits under "Action", the others
// under "ActionInterval". The order of these definitions does not set the order of registration;
// JSB_ACTION_CLASS_LIST does.
JSB_CONSTRUCTED_ACTION(Repeat, "Repeat", ActionInterval, JSB_REPEAT_FUNCTIONS, JSB_REPEAT_STATICS)
JSB_CONSTRUCTED_ACTION(RepeatForever, "RepeatForever", ActionInterval, JSB_REPEAT_FOREVER_FUNCTIONS,
                       JSB_REPEAT_FOREVER_STATICS)
JSB_CONSTRUCTED_ACTION(ReverseTime, "ReverseTime", ActionInterval, JSB_REVERSE_TIME_FUNCTIONS, JSB_REVERSE_TIME_STATICS)
JSB_CONSTRUCTED_ACTION(Sequence, "Sequence", ActionInterval, JSB_SEQUENCE_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(Spawn, "Spawn", ActionInterval, JSB_SPAWN_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(Speed, "Speed", Action, JSB_SPEED_FUNCTIONS, JSB_SPEED_STATICS)
JSB_CONSTRUCTED_ACTION(TargetedAction, "TargetedAction", ActionInterval, JSB_TARGETED_ACTION_FUNCTIONS,
                       JSB_TARGETED_ACTION_STATICS)
