// "EventAcceleration": an accelerometer sample as an event.
#include "auto/jsb_cocos2dx_auto.h"

#include "events/EventAcceleration.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_auto.cpp";
constexpr char js_cocos2dx_EventAcceleration_rootName[] = "cocos2d::EventAcceleration";

using namespace cocos2d;
using namespace jsb;

} // namespace

JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx, EventAcceleration, EventAcceleration, Acceleration)
JSB_DEFINE_CLASS(js_cocos2dx, EventAcceleration, "EventAcceleration", EventAcceleration, "cocos2d::EventAcceleration", js_cocos2dx_Event_prototype,
                 js_cocos2dx_EventAcceleration_constructor, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
