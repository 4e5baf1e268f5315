// "EventMouse": a mouse button, move or scroll, with where the cursor is, was and began.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventMouse.h"

namespace {

// Exposes the mouse event to scripts: button, scroll amounts and cursor positions, read and set
// through engine members bound without adapters. What is common to events is inherited through the
// Event prototype.
constexpr char js_cocos2dx_EventMouse_rootName[] = "cocos2d::EventMouse";

using namespace cocos2d;
using namespace jsb;

} // namespace

// Script names and engine names part ways here: "getButton" runs getMouseButton, "getLocationX"
// runs getCursorX and "setLocation" runs setCursorPosition. The first string is what scripts call,
// so changing it breaks them, while the native function's name follows the engine member.
#define JSB_EVENTMOUSE_FUNCTIONS(F) \
    F("getButton", js_cocos2dx_EventMouse_getMouseButton, (Method<&EventMouse::getMouseButton>)) \
    F("setButton", js_cocos2dx_EventMouse_setMouseButton, (Method<&EventMouse::setMouseButton>)) \
    F("getLocationX", js_cocos2dx_EventMouse_getCursorX, (Method<&EventMouse::getCursorX>)) \
    F("getLocationY", js_cocos2dx_EventMouse_getCursorY, (Method<&EventMouse::getCursorY>)) \
    F("setLocation", js_cocos2dx_EventMouse_setCursorPosition, (Method<&EventMouse::setCursorPosition>)) \
    F("getScrollX", js_cocos2dx_EventMouse_getScrollX, (Method<&EventMouse::getScrollX>)) \
    F("getScrollY", js_cocos2dx_EventMouse_getScrollY, (Method<&EventMouse::getScrollY>)) \
    F("setScrollData", js_cocos2dx_EventMouse_setScrollData, (Method<&EventMouse::setScrollData>)) \
    F("getLocation", js_cocos2dx_EventMouse_getLocation, (Method<&EventMouse::getLocation>)) \
    F("getLocationInView", js_cocos2dx_EventMouse_getLocationInView, (Method<&EventMouse::getLocationInView>)) \
    F("getPreviousLocation", js_cocos2dx_EventMouse_getPreviousLocation, (Method<&EventMouse::getPreviousLocation>)) \
    F("getPreviousLocationInView", js_cocos2dx_EventMouse_getPreviousLocationInView, (Method<&EventMouse::getPreviousLocationInView>)) \
    F("getStartLocation", js_cocos2dx_EventMouse_getStartLocation, (Method<&EventMouse::getStartLocation>)) \
    F("getStartLocationInView", js_cocos2dx_EventMouse_getStartLocationInView, (Method<&EventMouse::getStartLocationInView>)) \
    F("getDelta", js_cocos2dx_EventMouse_getDelta, (Method<&EventMouse::getDelta>))

// The event type is a constructor argument, so a script must choose it when it makes the event;
// the table above has no setter for it.
JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx, EventMouse, EventMouse, EventMouse::MouseEventType)
JSB_DEFINE_CLASS(js_cocos2dx, EventMouse, "EventMouse", EventMouse, "cocos2d::EventMouse", js_cocos2dx_Event_prototype,
                 js_cocos2dx_EventMouse_constructor, JSB_EVENTMOUSE_FUNCTIONS, JSB_NO_FUNCTIONS)
