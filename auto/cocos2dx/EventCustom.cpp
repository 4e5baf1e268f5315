// "EventCustom": an event known by its name.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/Event.h"

namespace {

// Binds the custom event as a child of "Event", adding the reading of its name.
constexpr char js_cocos2dx_EventCustom_rootName[] = "cocos2d::EventCustom";

using namespace cocos2d;
using namespace jsb;

} // namespace

// The name can only be read here; it is given once, to the constructor.
#define JSB_EVENTCUSTOM_FUNCTIONS(F) \
    F("getEventName", js_cocos2dx_EventCustom_getEventName, (Method<&EventCustom::getEventName>))

// The parameter type is written as the engine declares it, a constant string reference.
JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx, EventCustom, EventCustom, const std::string&)
JSB_DEFINE_CLASS(js_cocos2dx, EventCustom, "EventCustom", EventCustom, "cocos2d::EventCustom", js_cocos2dx_Event_prototype,
                 js_cocos2dx_EventCustom_constructor, JSB_EVENTCUSTOM_FUNCTIONS, JSB_NO_FUNCTIONS)
