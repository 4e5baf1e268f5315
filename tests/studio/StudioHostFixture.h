/*
 * Carries objects both ways between native test code and scripts: exposeNative puts an engine
 * object on the script global, and nativeOf fetches one back by name. SetUp adds the bindings
 * before the base fixture starts the host, then makes the stage; TearDown lets the stage go and
 * drains the pool while the host still stands. The two helpers work through host and cx, so they
 * are for use between those calls.
 */
#pragma once

#include "ScriptHostFixture.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_studio_auto.h"
#include "cocos2d_specifics.h"
#include "cocostudio/jsb_cocos2dx_studio_manual.h"

#include "2d/Node.h"
#include "base/AutoreleasePool.h"

#include <string>

// The host with the core, the hand-written core and both studio units, in
// the application's order, and a running stage ("stage" in scripts).
class StudioHostFixture : public ScriptHostFixture {
protected:
    void SetUp() override {
        // The initialiser of a local static runs once per process, so later tests do not add the
        // same functions to the shared ScriptingCore again.
        static const bool added = [] {
            ScriptingCore* core = ScriptingCore::getInstance();
            core->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
            core->addRegisterFunction(cocos2d_specifics_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_studio_auto_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_studio_manual_registerAll);
            return true;
        }();
        (void)added;
        ScriptHostFixture::SetUp();
        stage = cocos2d::Node::create();
        stage->retain();
        stage->onEnter();
        exposeNative("stage", stage);
        eval("function thrown(f) { try { f(); return 'no exception'; } catch (e) { return e.message; } }");
    }

    void TearDown() override {
        stage->onExit();
        stage->cleanup();
        stage->release();
        drainPool();
        ScriptHostFixture::TearDown();
    }

    template <class T>
    void exposeNative(const char* name, T* native) {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        // Rooted, because creating script objects can start a garbage collection.
        JS::RootedValue value(cx, nativeToScriptValue(cx, native));
        JS_SetProperty(cx, global, name, value);
    }

    // The engine object of a global that is a bound object of class T.
    template <class T>
    T* nativeOf(const char* name) {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue value(cx);
        JS_GetProperty(cx, global, name, &value);
        return nativeOfValue<T>(value);
    }

    static void drainPool() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }

    cocos2d::Node* stage = nullptr;
};
