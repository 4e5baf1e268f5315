#pragma once

#include "ScriptHostFixture.h"
#include "JSScheduleWrapper.h"
#include "ProxyTables.h"
#include "ScriptProxies.h"
#include "base/AutoreleasePool.h"

#include <string>

// The script host with the core classes, the hand-written lifecycle methods,
// the widget classes and script classes for touches and events, so that these
// reach scripts as objects. Scripts of a test talk to it through globals.
class EventsFixture : public ScriptHostFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a value, or the script object of a native, as a global.
    void expose(const char* name, JS::HandleValue value);
    template <class T>
    void exposeNative(const char* name, T* native) {
        JS::RootedValue value(cx, nativeToScriptValue(cx, native));
        expose(name, value);
    }
    // The native of the bound object stored in a global.
    template <class T>
    T* nativeNamed(const char* name) {
        JS::RootedValue value(cx);
        readGlobal(name, &value);
        return nativeOfValue<T>(value);
    }
    JSObject* objectNamed(const char* name);
    void readGlobal(const char* name, JS::MutableHandleValue value);

    static bool hasPair(void* native) { return jsb_find_proxy_by_native(native) != nullptr; }
    static void drainPool() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }
    // A script timer as the scheduling natives make one: a wrapper calling
    // the global function with the global target as this, listed under the
    // target and scheduled, paused, on the scheduler, which holds it.
    JSScheduleWrapper* scheduleScriptTimer(const char* target, const char* function, cocos2d::Scheduler* scheduler);
    // A full collection that compacts, so that objects move.
    void collectAndCompact();
    // The number of roots under a label.
    size_t rootsLabelled(const std::string& label) const;
};
