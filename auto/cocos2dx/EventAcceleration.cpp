// "EventAcceleration": an accelerometer sample as an event.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventAcceleration.h"

namespace {

// Binds the acceleration event as a child of "Event", adding a constructor and no functions of its
// own.
constexpr char js_cocos2dx_EventAcceleration_rootName[] = "cocos2d::EventAcceleration";

using namespace cocos2d;
using namespace jsb;

} // namespace

// The constructor takes one Acceleration value. Both tables are empty, so an object's functions
// come from the "Event" prototype.
JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx, EventAcceleration, EventAcceleration, Acceleration)
JSB_DEFINE_CLASS(js_cocos2dx, EventAcceleration, "EventAcceleration", EventAcceleration, "cocos2d::EventAcceleration", js_cocos2dx_Event_prototype,
                 js_cocos2dx_EventAcceleration_constructor, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
