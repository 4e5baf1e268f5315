/*
 * Wraps a lifecycle action as an engine event and reduces the script's integer answer to a bool.
 */
#include "script/ScriptEvents.h"

namespace cocos2d {

bool sendActionEventToScript(EngineEventType type, void* native, int action) {
    ScriptEngineProtocol* engine = ScriptEngineManager::installedEngine();
    if (!engine) return false;
    if (engine->isInScriptCall()) {
        engine->setInScriptCall(false);
        return false;
    }
    // Both structs point into this call's stack.
    NativeActionData data{native, &action};
    EngineEvent event{type, &data};
    return engine->dispatchEngineEvent(&event) != 0;
}

} // namespace cocos2d
