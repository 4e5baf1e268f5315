// "EventListenerKeyboard": hears keys; the hand-written unit adds "create".
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListenerKeyboard.h"

namespace {

// Binds the keyboard listener: its own table holds "init" alone, while enabling, checking and
// cloning are inherited from the EventListener prototype.
constexpr char js_cocos2dx_EventListenerKeyboard_rootName[] = "cocos2d::EventListenerKeyboard";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENTLISTENERKEYBOARD_FUNCTIONS(F) \
    F("init", js_cocos2dx_EventListenerKeyboard_init, (Method<&EventListenerKeyboard::init>))

// The last argument, the static table, is empty since "create" is supplied by hand; keep the name
// out of this unit.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventListenerKeyboard, EventListenerKeyboard)
JSB_DEFINE_CLASS(js_cocos2dx, EventListenerKeyboard, "EventListenerKeyboard", EventListenerKeyboard, "cocos2d::EventListenerKeyboard", js_cocos2dx_EventListener_prototype,
                 js_cocos2dx_EventListenerKeyboard_constructor, JSB_EVENTLISTENERKEYBOARD_FUNCTIONS, JSB_NO_FUNCTIONS)
