// "EventListener": the base of all listeners, which scripts never make themselves.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListener.h"

namespace {

// Gives scripts the methods common to listeners. The listener units that follow name this class's
// prototype as their parent, so its functions are inherited there and not listed again.
constexpr char js_cocos2dx_EventListener_rootName[] = "cocos2d::EventListener";

using namespace cocos2d;
using namespace jsb;

} // namespace

// If the engine declares "clone" virtual, calling it through this base member pointer still runs
// the override of the listener's real class.
#define JSB_EVENTLISTENER_FUNCTIONS(F) \
    F("setEnabled", js_cocos2dx_EventListener_setEnabled, (Method<&EventListener::setEnabled>)) \
    F("isEnabled", js_cocos2dx_EventListener_isEnabled, (Method<&EventListener::isEnabled>)) \
    F("checkAvailable", js_cocos2dx_EventListener_checkAvailable, (Method<&EventListener::checkAvailable>)) \
    F("clone", js_cocos2dx_EventListener_clone, (Method<&EventListener::clone>))

JSB_DEFINE_CLASS(js_cocos2dx, EventListener, "EventListener", EventListener, "cocos2d::EventListener", jsb::noParent,
                 refusingConstructor, JSB_EVENTLISTENER_FUNCTIONS, JSB_NO_FUNCTIONS)
