#pragma once

#include <string>

namespace cocos2d {

class Ref;

// Kinds of EngineEvent that the engine sends to the installed script engine.
enum EngineEventType {
    kNodeEvent = 0,
    kMenuClickedEvent = 1,
    kTouchEvent = 4,
    kTouchesEvent = 5,
    kComponentEvent = 10,
    kRestartGame = 11,
};

// What the engine hands to ScriptEngineProtocol::dispatchEngineEvent.
struct EngineEvent {
    int type;
    void* data;
};

// A menu item's activation carries the item (a Ref*) as its data.

// Node and component events: the object and its action code.
struct NativeActionData {
    void* native;
    int* action;
};

// Script language values of ScriptEngineProtocol::getScriptLanguage.
enum ScriptType { kScriptTypeNone = 0, kScriptTypeLua = 1, kScriptTypeJavascript = 2 };

// The engine's view of a script engine: told when native objects die and
// handed node, touch and component events.
class ScriptEngineProtocol {
public:
    virtual ~ScriptEngineProtocol() = default;

    virtual int getScriptLanguage() { return kScriptTypeNone; }
    virtual void unbindNativeObject(Ref* object) {}
    virtual void removeScriptHandler(int handler) {}
    virtual int reallocateScriptHandler(int handler) { return 0; }
    virtual int runString(const char* source) = 0;
    virtual int runFile(const char* path) = 0;
    virtual int runGlobalFunction(const char* name) = 0;
    virtual int dispatchEngineEvent(EngineEvent* event) = 0;
    virtual bool onAssertFailed(const char* message) { return false; }
    virtual void setInScriptCall(bool inCall) {}
    virtual bool isInScriptCall() { return false; }
    virtual bool forwardConfigToScript(int kind, std::string& text) { return false; }
};

// Holds the one installed script engine and owns it.
class ScriptEngineManager {
public:
    static ScriptEngineManager* getInstance();
    // Destroys the manager and with it the installed engine.
    static void destroyInstance();
    // The installed engine without creating the manager; null when none.
    static ScriptEngineProtocol* installedEngine();

    ScriptEngineProtocol* getScriptEngine() const { return engine_; }
    // Installs the engine, destroying the one installed before unless it is
    // the same engine given again.
    void setScriptEngine(ScriptEngineProtocol* engine);
    void removeScriptEngine();

    // Sends the event to the installed engine; 0 when there is none.
    static int sendEventToScript(EngineEvent* event);

private:
    ScriptEngineManager() = default;
    ~ScriptEngineManager();

    ScriptEngineProtocol* engine_ = nullptr;
};

} // namespace cocos2d
