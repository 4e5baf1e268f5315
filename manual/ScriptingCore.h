#pragma once

#include "RootRegistry.h"
#include "base/Ref.h"
#include "script/ScriptSupport.h"

#include <jsapi.h>
#include <js/experimental/JSStencil.h>
#include <memory>
#include <mozilla/Maybe.h>
#include <string>
#include <unordered_map>
#include <vector>

struct ProxyRecord;
namespace cocos2d {
class Event;
class EventMouse;
class Touch;
namespace ui {
class Widget;
}
} // namespace cocos2d

// A function that publishes native classes and functions on a new global.
using RegistrationFunction = void (*)(JSContext* cx, JS::HandleObject global);

// One compiled script of the cache: the compiled form, and its instance in
// the host's global, rooted while it stays in the cache.
struct CompiledScript {
    RefPtr<JS::Stencil> stencil;
    JS::PersistentRootedScript script;
};
using CompiledScriptMap = std::unordered_map<std::string, std::unique_ptr<CompiledScript>>;

// The per-frame pump of the debugger channel.
class SimpleRunLoop : public cocos2d::Ref {
public:
    // Hands the debugger script every message queued.
    void onFrame(float dt);
};

// The process-wide script host: the one JavaScript context with its global
// object, the list of registration functions that publish the native classes,
// the loading, caching and running of scripts, and the engine's script engine.
class ScriptingCore : public cocos2d::ScriptEngineProtocol {
public:
    static ScriptingCore* getInstance();

    JSContext* getContext() const { return context_; }
    JSObject* getGlobal() const { return global_ ? global_->get() : nullptr; }
    JSObject* getDebugGlobal() const { return debugGlobal_ ? debugGlobal_->get() : nullptr; }
    // Counts the contexts created so far; holders of script values compare it
    // with the one they were made in, so that none touches a dead context.
    unsigned int getContextGeneration() const { return contextGeneration_; }

    // The roots of the current context.
    RootRegistry& getRoots() { return roots_; }

    void addRegisterFunction(RegistrationFunction function);
    const std::vector<RegistrationFunction>& getRegistrationList() const { return registrationList_; }

    void startHost();
    void createRuntimeAndGlobal();
    void shutdownRuntime();
    void rebootHost();
    void requestRestart();
    // Runs the promise jobs that are due; the host does it once per frame.
    void runPendingJobs();

    // The debugger channel: a debug global running "script/jsb_debugger.js"
    // over the main global, a server thread on 127.0.0.1 at the port (0: the
    // system chooses) and the per-frame delivery of its messages. Once per
    // runtime; a new runtime needs a new start.
    void startDebugServer(uint32_t port);
    // Calls the debugger script's "processInput" with the message's bytes,
    // one character each.
    void deliverDebugInput(const std::string& message);

    static void registerHostNatives(JSContext* cx, JS::HandleObject global);
    // Lets go of the objects that scripts asked the host natives to keep.
    static void dropHostNativeRoots();

    // Unties every native from its script object and removes their roots.
    static void unrootAllProxies(JSContext* cx);
    // Stores a value in an object's reserved slot (the caller keeps the index
    // within the class's slots).
    static bool setReservedValue(uint32_t index, JSObject* object, JS::HandleValue value);

    // Script loading and execution.
    void compileScriptFile(const char* path, JSObject* global = nullptr, JSContext* cx = nullptr);
    JSScript* findCompiledScript(const char* path);
    CompiledScriptMap& getCompiledScriptMap() { return compiledScriptCache_; }
    void cleanCompiledScript(const char* path);
    void cleanAllCompiledScripts();
    // The ".jsc" file of the source, as this program reads it back; empty when
    // the source does not compile (the error is reported).
    std::vector<uint8_t> encodeScript(const std::string& source, const std::string& fileName);
    bool runScriptFile(const char* path);
    bool runScriptFile(const char* path, JS::HandleObject global, JSContext* cx = nullptr);
    // Runs a file as runScriptFile does, for a script that asked for it: an
    // exception the file throws stays pending for that script instead of
    // being reported, and so does the error of a file that is there but
    // cannot be read ("can't read <path>: <cause>"). False with nothing
    // pending when the file is missing or does not compile (a compile error
    // is reported).
    bool executeScriptFile(const char* path, JS::HandleObject global, JSContext* cx);
    bool evalString(const char* source, JSContext* cx = nullptr, JSObject* global = nullptr);
    static void reportScriptError(JSContext* cx, const char* message, JSErrorReport* report);

    // Calls the named function of a script object (own or inherited) as its
    // method; false when the object has no such property or it is undefined,
    // else the call's success. An exception thrown at the top level (no
    // script below the call) is reported; one thrown inside a script's call
    // stays pending for that script.
    bool callOwnerFunction(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args,
                           JS::MutableHandleValue result);
    bool callOwnerFunction(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args);
    bool callOwnerFunction(JS::HandleValue owner, const char* name, uint32_t argc, JS::Value* argv);
    bool callOwnerFunction(JS::HandleValue owner, const char* name, uint32_t argc, JS::Value* argv,
                           JS::MutableHandleValue result);
    // Calls the named function of a native's script object with one object
    // argument; true only when it returns the boolean true.
    bool callNativeOwnerFunction(void* native, const char* name, JSObject* argument);
    // Calls a function value with a this value; nothing when both are null
    // or undefined.
    void callFunctionValue(JS::HandleValue thisValue, JS::HandleValue function, const JS::HandleValueArray& args,
                           JS::MutableHandleValue result);
    void callFunctionValue(JS::HandleValue thisValue, JS::HandleValue function);
    // Whether the object's property is something other than the native.
    bool hasScriptOverride(JS::HandleObject object, const std::string& name, JSNative native);

    // Engine events to script objects. Node and component events call the
    // script's own lifecycle method (1 when it ran, else 0) and resume, pause
    // or drop the script's schedules on the object. Touches and input events
    // call the handler of an owner object or of a listener's script object;
    // the script objects made for touches and events live for that call only.
    int dispatchNodeEvent(cocos2d::NativeActionData* data);
    int dispatchComponentEvent(cocos2d::NativeActionData* data);
    int dispatchTouchToOwner(int code, cocos2d::Touch* touch, JS::HandleObject owner);
    int dispatchTouchToOwner(int code, cocos2d::Touch* touch, JS::HandleObject owner, JS::MutableHandleValue result);
    int dispatchTouchesToOwner(int code, const std::vector<cocos2d::Touch*>& touches, JS::HandleObject owner);
    bool dispatchTouchToListener(void* native, int code, cocos2d::Touch* touch, cocos2d::Event* event);
    bool dispatchTouchToListener(void* native, int code, cocos2d::Touch* touch, cocos2d::Event* event,
                                 JS::MutableHandleValue result);
    bool dispatchTouchesToListener(void* native, int code, const std::vector<cocos2d::Touch*>& touches,
                                   cocos2d::Event* event);
    bool dispatchTouchesToListener(void* native, int code, const std::vector<cocos2d::Touch*>& touches,
                                   cocos2d::Event* event, JS::MutableHandleValue result);
    bool dispatchMouseToListener(void* native, int code, cocos2d::EventMouse* event);
    bool dispatchMouseToListener(void* native, int code, cocos2d::EventMouse* event, JS::MutableHandleValue result);
    bool dispatchKeyToListener(void* native, int keyCode, bool pressed, cocos2d::Event* event);
    bool dispatchFocusToListener(void* native, cocos2d::ui::Widget* losing, cocos2d::ui::Widget* getting);
    // The script schedules made for a native's script object.
    void pauseTargetWrappers(ProxyRecord* record);
    // Told by the base natives of the lifecycle methods that one ran for
    // this native from within its script override.
    void noteLifecycleBaseCall(void* native);
    void resumeTargetWrappers(ProxyRecord* record);
    void cleanupTargetWrappers(ProxyRecord* record);

    // The engine's script-engine protocol.
    ~ScriptingCore() override;
    int getScriptLanguage() override { return cocos2d::kScriptTypeJavascript; }
    void unbindNativeObject(cocos2d::Ref* object) override;
    int runString(const char* source) override { return 0; }
    int runFile(const char* path) override { return 0; }
    int runGlobalFunction(const char* name) override { return 0; }
    int dispatchEngineEvent(cocos2d::EngineEvent* event) override;
    bool onAssertFailed(const char* message) override { return false; }
    void setInScriptCall(bool inCall) override { inScriptCall_ = inCall; }
    bool isInScriptCall() override { return inScriptCall_; }
    bool forwardConfigToScript(int kind, std::string& text) override;

private:
    ScriptingCore();

    bool createContext();
    void destroyContext();
    // The host's work once a frame, on the director's scheduler before the
    // scripts' updates: the promise jobs that are due, then the collector's
    // share (collectionpacer).
    void scheduleJobPump();
    // The collector's share of a frame: the roots added since the last frame
    // join their chunks, the tables of script objects take in what the last
    // slices found dead, then the pacer's slice.
    void settleAndCollect();
    // Before a context goes: drops the debug global, the per-frame delivery,
    // the nest level, the queued input and the connected client; the server
    // thread stays for the next start.
    void detachDebugger();
    bool instantiate(CompiledScript& entry, JSContext* cx, JS::MutableHandleScript script);
    // compileScriptFile's work; the message of a file that cannot be read
    // goes to `readFailure` when given, else it is reported as an error.
    void compileIntoCache(const char* path, JSObject* global, JSContext* cx, std::string* readFailure);

    JSContext* context_ = nullptr;
    mozilla::Maybe<JS::PersistentRootedObject> global_;
    mozilla::Maybe<JS::PersistentRootedObject> debugGlobal_;
    SimpleRunLoop* runLoop_ = nullptr;
    bool inScriptCall_ = false;
    unsigned int contextGeneration_ = 0;
    RootRegistry roots_;
    std::vector<RegistrationFunction> registrationList_;
    CompiledScriptMap compiledScriptCache_;
};

// A new global object of the host's class with the standard classes (and the
// Debugger object when asked for); null on failure.
JSObject* makeGlobalObject(JSContext* cx, bool withDebugger);

// The path without its last extension; the byte-code path is this plus ".jsc".
std::string cutPathAtLastDot(const std::string& path);

// The most bytes of source the script engine compiles (it keeps offsets into
// a script as 32-bit numbers): a larger source is refused from its size,
// unread ("can't read <path>: it is larger than 4294967295 bytes").
constexpr size_t maxScriptSourceBytes = 0xffffffffu;

// Whether the search paths find something to run for a script path: its
// byte-code file or its source.
bool scriptFileExists(const std::string& path);

// The host log: one line "JS: <text>" on standard output. Texts longer than
// 16,384 characters and empty texts print nothing.
void scriptLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The native of the host's "log" function.
bool hostLogNative(JSContext* cx, unsigned argc, JS::Value* vp);
// Frees the host log's buffer; the next line allocates a new one.
void freeScriptLogBuffer();

// Prints the pending exception in the host's error format, or clears it when
// it cannot be reported.
void reportOrClearPendingException(JSContext* cx);

// One log line describing a completion value.
void logScriptValue(JS::HandleValue value);
