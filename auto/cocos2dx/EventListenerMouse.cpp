// "EventListenerMouse": hears the mouse; the hand-written unit adds "create".
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListenerMouse.h"

namespace {

// Binds the mouse listener, with "init" as its own function and the shared listener functions
// reached through the EventListener prototype.
constexpr char js_cocos2dx_EventListenerMouse_rootName[] = "cocos2d::EventListenerMouse";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENTLISTENERMOUSE_FUNCTIONS(F) \
    F("init", js_cocos2dx_EventListenerMouse_init, (Method<&EventListenerMouse::init>))

// Constructor first, then the class that refers to it by name; the empty static table leaves
// "create" to the hand-written unit.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventListenerMouse, EventListenerMouse)
JSB_DEFINE_CLASS(js_cocos2dx, EventListenerMouse, "EventListenerMouse", EventListenerMouse, "cocos2d::EventListenerMouse", js_cocos2dx_EventListener_prototype,
                 js_cocos2dx_EventListenerMouse_constructor, JSB_EVENTLISTENERMOUSE_FUNCTIONS, JSB_NO_FUNCTIONS)
