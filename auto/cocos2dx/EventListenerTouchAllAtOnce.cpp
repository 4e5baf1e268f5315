// "EventListenerTouchAllAtOnce": hears all touches of a phase at once; the hand-written unit adds "create".
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListenerTouchAllAtOnce.h"

namespace {

// Binds the listener that takes touches together. "init" is the one function bound here; the
// shared ones come through the EventListener prototype.
constexpr char js_cocos2dx_EventListenerTouchAllAtOnce_rootName[] = "cocos2d::EventListenerTouchAllAtOnce";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENTLISTENERTOUCHALLATONCE_FUNCTIONS(F) \
    F("init", js_cocos2dx_EventListenerTouchAllAtOnce_init, (Method<&EventListenerTouchAllAtOnce::init>))

// The constructor must stand above the class definition, which names it. The empty last table is
// for statics, where the hand-written "create" would otherwise be listed.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventListenerTouchAllAtOnce, EventListenerTouchAllAtOnce)
JSB_DEFINE_CLASS(js_cocos2dx, EventListenerTouchAllAtOnce, "EventListenerTouchAllAtOnce", EventListenerTouchAllAtOnce, "cocos2d::EventListenerTouchAllAtOnce", js_cocos2dx_EventListener_prototype,
                 js_cocos2dx_EventListenerTouchAllAtOnce_constructor, JSB_EVENTLISTENERTOUCHALLATONCE_FUNCTIONS, JSB_NO_FUNCTIONS)
