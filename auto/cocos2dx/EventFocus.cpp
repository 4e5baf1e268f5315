// "EventFocus": the focus moving between two widgets.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventFocus.h"
#include "ui/Widget.h"

namespace {

// Exposes the focus event to scripts: its constructor takes two widgets, and with both function
// tables empty this unit adds nothing to what the class inherits from Event.
constexpr char js_cocos2dx_EventFocus_rootName[] = "cocos2d::EventFocus";

using namespace cocos2d;
using namespace jsb;

} // namespace

JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx, EventFocus, EventFocus, ui::Widget*, ui::Widget*)
JSB_DEFINE_CLASS(js_cocos2dx, EventFocus, "EventFocus", EventFocus, "cocos2d::EventFocus", js_cocos2dx_Event_prototype,
                 js_cocos2dx_EventFocus_constructor, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
