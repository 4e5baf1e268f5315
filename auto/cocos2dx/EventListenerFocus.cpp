// "EventListenerFocus": hears focus changes; the hand-written unit adds "create".
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListenerFocus.h"

namespace {

// Binds the focus listener: "init" goes straight to the engine's member, and the rest comes from
// the EventListener prototype.
constexpr char js_cocos2dx_EventListenerFocus_rootName[] = "cocos2d::EventListenerFocus";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENTLISTENERFOCUS_FUNCTIONS(F) \
    F("init", js_cocos2dx_EventListenerFocus_init, (Method<&EventListenerFocus::init>))

// The static table stays empty here because "create" comes from the hand-written unit; listing it
// here too would define it twice.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventListenerFocus, EventListenerFocus)
JSB_DEFINE_CLASS(js_cocos2dx, EventListenerFocus, "EventListenerFocus", EventListenerFocus, "cocos2d::EventListenerFocus", js_cocos2dx_EventListener_prototype,
                 js_cocos2dx_EventListenerFocus_constructor, JSB_EVENTLISTENERFOCUS_FUNCTIONS, JSB_NO_FUNCTIONS)
