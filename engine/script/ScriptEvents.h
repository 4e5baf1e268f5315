#pragma once

#include "script/ScriptSupport.h"

#include <cstddef>
#include <vector>

namespace cocos2d {

class Event;
class Touch;

// A single touch for the script engine (EngineEvent type kTouchEvent): the
// phase code, the object whose script object receives the call, the touch
// and the event it came with.
struct TouchEventData {
    int code;
    void* native;
    Touch* touch;
    Event* event;
};

// Several touches at once (EngineEvent type kTouchesEvent).
struct TouchesEventData {
    int code;
    void* native;
    std::vector<Touch*>* touches;
    Event* event;
};

static_assert(offsetof(TouchEventData, native) == sizeof(void*) && sizeof(TouchEventData) == 4 * sizeof(void*),
              "the code, then three pointers");
static_assert(offsetof(TouchesEventData, native) == sizeof(void*) && sizeof(TouchesEventData) == 4 * sizeof(void*),
              "the code, then three pointers");

// The node event (kNodeEvent) sent as a node's scheduler is about to change,
// beside the lifecycle actions of NodeScriptAction; it is sent for the node
// alone, not down its tree.
constexpr int kNodeOnSchedulerChange = 5;

// Hands a lifecycle action of a node or component (kNodeEvent or
// kComponentEvent) to the installed script engine. True when a script
// handled it in place of the native behaviour. When the native behaviour is
// being called back from a script's own override, nothing is sent: the
// engine's called-from-script flag is cleared and the native one runs.
bool sendActionEventToScript(EngineEventType type, void* native, int action);

} // namespace cocos2d
