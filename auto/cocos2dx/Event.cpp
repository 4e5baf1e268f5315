// "Event": the base of all events: its type, its propagation and its current target.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/Event.h"

namespace {

// Binds the common base of events, with functions to read the type and target and to stop further
// delivery. It has no parent itself, and its prototype is the one the acceleration and custom
// events link to.
constexpr char js_cocos2dx_Event_rootName[] = "cocos2d::Event";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENT_FUNCTIONS(F) \
    F("getType", js_cocos2dx_Event_getType, (Method<&Event::getType>)) \
    F("isStopped", js_cocos2dx_Event_isStopped, (Method<&Event::isStopped>)) \
    F("stopPropagation", js_cocos2dx_Event_stopPropagation, (Method<&Event::stopPropagation>)) \
    F("getCurrentTarget", js_cocos2dx_Event_getCurrentTarget, (Method<&Event::getCurrentTarget>))

// The last argument is the constructor's parameter type: a script has to give the event type when
// it makes an event, and no row changes it later.
JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx, Event, Event, Event::Type)
JSB_DEFINE_CLASS(js_cocos2dx, Event, "Event", Event, "cocos2d::Event", jsb::noParent,
                 js_cocos2dx_Event_constructor, JSB_EVENT_FUNCTIONS, JSB_NO_FUNCTIONS)
