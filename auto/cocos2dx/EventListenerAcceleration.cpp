// "EventListenerAcceleration": hears accelerometer samples with a script function.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListenerAcceleration.h"

namespace {

// Lets a script function serve as an accelerometer callback. Both "init" and "create" pass it
// through one adapter, which turns the engine's sample pointer into the reference the script side
// takes.
constexpr char js_cocos2dx_EventListenerAcceleration_rootName[] = "cocos2d::EventListenerAcceleration";

using namespace cocos2d;
using namespace jsb;

// The script function hears a new {x, y, z, timestamp} object and the event.
using ScriptCallback = std::function<void(const Acceleration&, Event*)>;

// An empty function becomes a null callback: wrapped in the lambda, it would look set to the
// engine and throw when called. The lambda keeps its own copy, since the parameter is a reference
// that may be gone when a sample comes; it reads the sample unchecked, so the engine must pass
// one.
EventListenerAcceleration::Callback engineCallback(const ScriptCallback& callback) {
    if (!callback) return nullptr;
    return [callback](Acceleration* acceleration, Event* event) { callback(*acceleration, event); };
}

bool initWithScript(EventListenerAcceleration* self, const ScriptCallback& callback) {
    return self->init(engineCallback(callback));
}

EventListenerAcceleration* createWithScript(const ScriptCallback& callback) {
    return EventListenerAcceleration::create(engineCallback(callback));
}

} // namespace

#define JSB_EVENTLISTENERACCELERATION_FUNCTIONS(F) \
    F("init", js_cocos2dx_EventListenerAcceleration_init, (Method<&initWithScript>))

#define JSB_EVENTLISTENERACCELERATION_STATICS(F) \
    F("create", js_cocos2dx_EventListenerAcceleration_create, (Static<&createWithScript>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventListenerAcceleration, EventListenerAcceleration)
JSB_DEFINE_CLASS(js_cocos2dx, EventListenerAcceleration, "EventListenerAcceleration", EventListenerAcceleration, "cocos2d::EventListenerAcceleration", js_cocos2dx_EventListener_prototype,
                 js_cocos2dx_EventListenerAcceleration_constructor, JSB_EVENTLISTENERACCELERATION_FUNCTIONS, JSB_EVENTLISTENERACCELERATION_STATICS)
