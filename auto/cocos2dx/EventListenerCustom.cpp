// "EventListenerCustom": hears the custom events of one name with a script function.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListenerCustom.h"

namespace {

// Binds the custom listener with a single static, "create", which goes straight to the engine
// function with no adapter between.
constexpr char js_cocos2dx_EventListenerCustom_rootName[] = "cocos2d::EventListenerCustom";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENTLISTENERCUSTOM_STATICS(F) \
    F("create", js_cocos2dx_EventListenerCustom_create, (Static<&EventListenerCustom::create>))

// The constructor is defined first because the class definition names it. Instance functions come
// before statics in that list, so "create" belongs in the last place.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventListenerCustom, EventListenerCustom)
JSB_DEFINE_CLASS(js_cocos2dx, EventListenerCustom, "EventListenerCustom", EventListenerCustom, "cocos2d::EventListenerCustom", js_cocos2dx_EventListener_prototype,
                 js_cocos2dx_EventListenerCustom_constructor, JSB_NO_FUNCTIONS, JSB_EVENTLISTENERCUSTOM_STATICS)
