// "EventTouch": touches of one phase; the hand-written unit adds their list.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventTouch.h"

namespace {

// Exposes the touch event with its phase code, which can be read and replaced; other event
// functions are inherited through the Event prototype.
constexpr char js_cocos2dx_EventTouch_rootName[] = "cocos2d::EventTouch";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENTTOUCH_FUNCTIONS(F) \
    F("getEventCode", js_cocos2dx_EventTouch_getEventCode, (Method<&EventTouch::getEventCode>)) \
    F("setEventCode", js_cocos2dx_EventTouch_setEventCode, (Method<&EventTouch::setEventCode>))

// Unlike the mouse event, this constructor lists no argument types, so the phase is given
// afterwards with "setEventCode".
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventTouch, EventTouch)
JSB_DEFINE_CLASS(js_cocos2dx, EventTouch, "EventTouch", EventTouch, "cocos2d::EventTouch", js_cocos2dx_Event_prototype,
                 js_cocos2dx_EventTouch_constructor, JSB_EVENTTOUCH_FUNCTIONS, JSB_NO_FUNCTIONS)
