// The script side of the debugger channel: the debug global with its
// natives, delivery of the client's messages to the debugger script, and the
// nested event loop that holds the main thread while the script debugger is
// paused.
#include "DebugServer.h"
#include "JSStringHolder.h"
#include "ScriptingCore.h"
#include "app/ServiceUpdates.h"
#include "base/Log.h"
#include "FailedCalls.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr char debuggerScriptPath[] = "script/jsb_debugger.js";
constexpr unsigned channelFunction = JSPROP_READONLY | JSPROP_PERMANENT;
constexpr std::chrono::milliseconds nestedLoopPause{10};

// How many nested event loops run; main thread only.
uint32_t debugNestLevel = 0;

// Whether the debug global runs a debugger script; without one, input that
// reaches the channel has nobody to go to. Main thread only.
bool debuggerScriptPresent = false;

// Hands every message queued now to the debugger script; messages that
// arrive meanwhile wait for the next pass.
void deliverQueuedInput() {
    std::string message;
    size_t remaining = 0;
    while (DebugServer::getInstance().takeInput(message, remaining)) {
        ScriptingCore::getInstance()->deliverDebugInput(message);
        if (remaining == 0) break;
    }
}

// One pass of a nested event loop.
void drainDebugInput() {
    deliverQueuedInput();
    std::this_thread::sleep_for(nestedLoopPause);
}

bool bufferWrite(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setUndefined();
    if (args.length() != 1) return true;
    JSStringHolder text(args[0], cx);
    const char* utf8 = text.utf8();
    // The holder's text ends at the first zero character.
    DebugServer::getInstance().send(std::string(utf8, std::strlen(utf8)));
    return true;
}

bool enterNestedEventLoop(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const uint32_t level = ++debugNestLevel;
    while (debugNestLevel >= level) drainDebugInput();
    args.rval().setNumber(debugNestLevel);
    return true;
}

bool exitNestedEventLoop(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (debugNestLevel > 0) {
        --debugNestLevel;
        args.rval().setUndefined();
    } else {
        args.rval().setInt32(0);
    }
    return true;
}

bool getEventLoopNestLevel(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setNumber(debugNestLevel);
    return true;
}

void defineChannelNatives(JSContext* cx, JS::HandleObject debugGlobal) {
    JS_DefineFunction(cx, debugGlobal, "log", jsb::explained<hostLogNative>, 0, channelFunction | JSPROP_ENUMERATE);
    JS_DefineFunction(cx, debugGlobal, "_bufferWrite", jsb::explained<bufferWrite>, 1, channelFunction);
    JS_DefineFunction(cx, debugGlobal, "_enterNestedEventLoop", jsb::explained<enterNestedEventLoop>, 0,
                      channelFunction);
    JS_DefineFunction(cx, debugGlobal, "_exitNestedEventLoop", jsb::explained<exitNestedEventLoop>, 0, channelFunction);
    JS_DefineFunction(cx, debugGlobal, "_getEventLoopNestLevel", jsb::explained<getEventLoopNestLevel>, 0,
                      channelFunction);
}

// Hands the main global, as the debug global's compartment sees it, to the
// debugger script.
void prepareDebugger(JSContext* cx, JS::HandleObject debugGlobal, JS::HandleObject mainGlobal) {
    JS::RootedValue wrapped(cx, JS::ObjectValue(*mainGlobal));
    if (!JS_WrapValue(cx, &wrapped)) {
        reportOrClearPendingException(cx);
        wrapped.setNull();
    }
    JS::RootedValue ignored(cx);
    if (!JS_CallFunctionName(cx, debugGlobal, "_prepareDebugger", JS::HandleValueArray(wrapped), &ignored)) {
        reportOrClearPendingException(cx);
    }
}

} // namespace

void SimpleRunLoop::onFrame(float) { deliverQueuedInput(); }

void ScriptingCore::startDebugServer(uint32_t port) {
    if (debugGlobal_ || !context_ || !global_) return;
    JSContext* cx = context_;
    JS::RootedObject mainGlobal(cx, getGlobal());
    JSAutoRealm mainRealm(cx, mainGlobal);
    JS::RootedObject debugGlobal(cx, makeGlobalObject(cx, true));
    if (!debugGlobal) {
        reportOrClearPendingException(cx);
        scriptLog("the debugger's global object cannot be created");
        return;
    }
    debugGlobal_.emplace(cx, debugGlobal);
    {
        JSAutoRealm debugRealm(cx, debugGlobal);
        defineChannelNatives(cx, debugGlobal);
        debuggerScriptPresent = scriptFileExists(debuggerScriptPath);
        if (debuggerScriptPresent) {
            runScriptFile(debuggerScriptPath, debugGlobal, cx);
            prepareDebugger(cx, debugGlobal, mainGlobal);
        } else {
            cocos2d::log("ScriptingCore: the debugger channel has no script (%s is missing)", debuggerScriptPath);
        }
    }
    DebugServer::getInstance().start(port);
    SimpleRunLoop* loop = runLoop_;
    cocos2d::ServiceUpdates::schedule(loop, [loop](float dt) { loop->onFrame(dt); }, 0);
}

void ScriptingCore::deliverDebugInput(const std::string& message) {
    if (!context_ || !debugGlobal_ || !debuggerScriptPresent) return;
    JSContext* cx = context_;
    JS::RootedObject debugGlobal(cx, getDebugGlobal());
    JSAutoRealm realm(cx, debugGlobal);
    // One character per byte: the bytes are not decoded.
    JS::RootedString text(cx, JS_NewStringCopyN(cx, message.data(), message.size()));
    if (!text) {
        reportOrClearPendingException(cx);
        return;
    }
    JS::RootedValue argument(cx, JS::StringValue(text));
    JS::RootedValue ignored(cx);
    if (!JS_CallFunctionName(cx, debugGlobal, "processInput", JS::HandleValueArray(argument), &ignored)) {
        reportOrClearPendingException(cx);
    }
}

void ScriptingCore::detachDebugger() {
    cocos2d::ServiceUpdates::unschedule(runLoop_);
    if (!debugGlobal_) return;
    debugGlobal_.reset();
    debugNestLevel = 0;
    DebugServer& server = DebugServer::getInstance();
    server.clearInput();
    server.dropClient();
}
