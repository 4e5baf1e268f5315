/*
 * Keeps a lazily created manager that owns at most one script engine, and forwards events to it.
 * Asking for the installed engine never creates the manager.
 */
#include "script/ScriptSupport.h"

namespace cocos2d {

namespace {
ScriptEngineManager* manager = nullptr;
}

ScriptEngineManager* ScriptEngineManager::getInstance() {
    if (!manager) {
        manager = new ScriptEngineManager();
    }
    return manager;
}

void ScriptEngineManager::destroyInstance() {
    ScriptEngineManager* dying = manager;
    // Cleared before the delete, so code run by the destructors finds no manager or engine here.
    manager = nullptr;
    delete dying;
}

ScriptEngineProtocol* ScriptEngineManager::installedEngine() {
    return manager ? manager->engine_ : nullptr;
}

ScriptEngineManager::~ScriptEngineManager() { removeScriptEngine(); }

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine) {
    // Without this check the engine would be deleted and then stored.
    if (engine == engine_) {
        return;
    }
    removeScriptEngine();
    engine_ = engine;
}

void ScriptEngineManager::removeScriptEngine() {
    ScriptEngineProtocol* dying = engine_;
    engine_ = nullptr;
    delete dying;
}

int ScriptEngineManager::sendEventToScript(EngineEvent* event) {
    ScriptEngineProtocol* engine = installedEngine();
    return engine ? engine->dispatchEngineEvent(event) : 0;
}

} // namespace cocos2d
