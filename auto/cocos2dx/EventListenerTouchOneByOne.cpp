// "EventListenerTouchOneByOne": hears touches one at a time, claiming and swallowing
// them; the hand-written unit adds "create".
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventListenerTouchOneByOne.h"

namespace {

// Binds the listener that takes touches singly. Beyond "init" it carries the getter and setter of
// the swallow flag, which the all-at-once listener's table does not have; the rest is inherited
// from EventListener.
constexpr char js_cocos2dx_EventListenerTouchOneByOne_rootName[] = "cocos2d::EventListenerTouchOneByOne";

using namespace cocos2d;
using namespace jsb;

} // namespace

#define JSB_EVENTLISTENERTOUCHONEBYONE_FUNCTIONS(F) \
    F("init", js_cocos2dx_EventListenerTouchOneByOne_init, (Method<&EventListenerTouchOneByOne::init>)) \
    F("isSwallowTouches", js_cocos2dx_EventListenerTouchOneByOne_isSwallowTouches, (Method<&EventListenerTouchOneByOne::isSwallowTouches>)) \
    F("setSwallowTouches", js_cocos2dx_EventListenerTouchOneByOne_setSwallowTouches, (Method<&EventListenerTouchOneByOne::setSwallowTouches>))

// The static table is left empty for the hand-written "create". The swallow functions belong in
// the instance table before it, as they act on one listener.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventListenerTouchOneByOne, EventListenerTouchOneByOne)
JSB_DEFINE_CLASS(js_cocos2dx, EventListenerTouchOneByOne, "EventListenerTouchOneByOne", EventListenerTouchOneByOne, "cocos2d::EventListenerTouchOneByOne", js_cocos2dx_EventListener_prototype,
                 js_cocos2dx_EventListenerTouchOneByOne_constructor, JSB_EVENTLISTENERTOUCHONEBYONE_FUNCTIONS, JSB_NO_FUNCTIONS)
