// "EventDispatcher": adds, orders, pauses and removes listeners and hands events to them.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "2d/Node.h"

namespace {

// Binds the event dispatcher: scripts register listeners, change their priority, pause or remove
// them, and send events through it. Many script names are shorter than the engine's, such as
// "pauseTarget" for pauseEventListenersForTarget, while the wrappers' identifiers keep the
// engine's names. One local function supplies a fixed argument for the removal of a single node's
// listeners.
constexpr char js_cocos2dx_EventDispatcher_rootName[] = "cocos2d::EventDispatcher";

using namespace cocos2d;
using namespace jsb;

// One node's own listeners, not its children's.
void removeForNode(EventDispatcher* self, Node* node) { self->removeEventListenersForTarget(node, false); }

} // namespace

// "removeListeners" joins three calls. A node alone goes to removeForNode, which passes false and
// so leaves the children's listeners in place; a listener type goes to the removal by type; a node
// with true also clears the children. The first two take one argument each, so its type decides.
// "pauseTarget" and "resumeTarget" need no such helper: their wrappers are given defaults::no for
// the flag a script leaves out.
#define JSB_EVENTDISPATCHER_FUNCTIONS(F) \
    F("addEventListenerWithSceneGraphPriority", js_cocos2dx_EventDispatcher_addEventListenerWithSceneGraphPriority, (Method<&EventDispatcher::addEventListenerWithSceneGraphPriority>)) \
    F("addEventListenerWithFixedPriority", js_cocos2dx_EventDispatcher_addEventListenerWithFixedPriority, (Method<&EventDispatcher::addEventListenerWithFixedPriority>)) \
    F("addCustomListener", js_cocos2dx_EventDispatcher_addCustomEventListener, (Method<&EventDispatcher::addCustomEventListener>)) \
    F("removeListener", js_cocos2dx_EventDispatcher_removeEventListener, (Method<&EventDispatcher::removeEventListener>)) \
    F("removeListeners", js_cocos2dx_EventDispatcher_removeEventListenersForTarget, (Overloaded<Candidate<&removeForNode>, Candidate<&EventDispatcher::removeEventListenersForType>, Candidate<&EventDispatcher::removeEventListenersForTarget>>)) \
    F("removeCustomListeners", js_cocos2dx_EventDispatcher_removeCustomEventListeners, (Method<&EventDispatcher::removeCustomEventListeners>)) \
    F("removeAllListeners", js_cocos2dx_EventDispatcher_removeAllEventListeners, (Method<&EventDispatcher::removeAllEventListeners>)) \
    F("pauseTarget", js_cocos2dx_EventDispatcher_pauseEventListenersForTarget, (Method<&EventDispatcher::pauseEventListenersForTarget, defaults::no>)) \
    F("resumeTarget", js_cocos2dx_EventDispatcher_resumeEventListenersForTarget, (Method<&EventDispatcher::resumeEventListenersForTarget, defaults::no>)) \
    F("setPriority", js_cocos2dx_EventDispatcher_setPriority, (Method<&EventDispatcher::setPriority>)) \
    F("dispatchEvent", js_cocos2dx_EventDispatcher_dispatchEvent, (Method<&EventDispatcher::dispatchEvent>)) \
    F("setEnabled", js_cocos2dx_EventDispatcher_setEnabled, (Method<&EventDispatcher::setEnabled>)) \
    F("isEnabled", js_cocos2dx_EventDispatcher_isEnabled, (Method<&EventDispatcher::isEnabled>))

// Scripts may make a dispatcher of their own, apart from the one the director holds; listeners
// added to one are not known to the other.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, EventDispatcher, EventDispatcher)
JSB_DEFINE_CLASS(js_cocos2dx, EventDispatcher, "EventDispatcher", EventDispatcher, "cocos2d::EventDispatcher", jsb::noParent,
                 js_cocos2dx_EventDispatcher_constructor, JSB_EVENTDISPATCHER_FUNCTIONS, JSB_NO_FUNCTIONS)
