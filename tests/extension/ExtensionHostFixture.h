/*
 * Puts a script host, a native node and a touch source together so that tests can drive script
 * bindings from both sides. SetUp names the binding units, starts the base host and publishes the
 * node to scripts; tests then call eval, feed touches through the view and advance the scheduler
 * by hand. Scripts report back through one global array, which takeSeen empties. TearDown undoes
 * this in reverse while the host still exists.
 */
#pragma once

#include "InputOnlyView.h"
#include "ScriptHostFixture.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_extension_auto.h"
#include "auto/jsb_cocos2dx_ui_auto.h"
#include "cocos2d_specifics.h"
#include "extension/jsb_cocos2dx_extension_manual.h"
#include "ui/jsb_cocos2dx_ui_manual.h"

#include "2d/Node.h"
#include "app/Director.h"
#include "app/ViewInput.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"

#include <string>

// The host with the core, the extension and the widget units in the
// application's order, a running stage ("stage" in scripts) that takes
// touches played into a view without a surface, and `note` to collect what
// scripts see in `seen`.
class ExtensionHostFixture : public ScriptHostFixture {
protected:
    void SetUp() override {
        // A static local is initialized once per process, so later tests don't add the six
        // functions to the shared ScriptingCore again.
        static const bool added = [] {
            ScriptingCore* core = ScriptingCore::getInstance();
            core->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
            core->addRegisterFunction(cocos2d_specifics_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_extension_auto_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_extension_manual_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_ui_auto_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_ui_manual_registerAll);
            return true;
        }();
        (void)added;
        ScriptHostFixture::SetUp();
        view = new InputOnlyView();
        stage = cocos2d::Node::create();
        // create() returns an autoreleased node, so without this retain a drainPool() in the
        // middle of a test would free the stage. TearDown gives the reference back.
        stage->retain();
        stage->onEnter();
        exposeNative("stage", stage);
        // The value helpers that games take from their own script files.
        eval("var seen = []; var note = function (text) { seen.push(String(text)); };"
             "cc.p = function (x, y) { return {x: x, y: y}; };"
             "cc.size = function (width, height) { return {width: width, height: height}; };");
    }

    void TearDown() override {
        // Listeners go first, before the nodes they may refer to, and the pool is drained before
        // the base class takes the host down.
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        stage->onExit();
        stage->cleanup();
        stage->release();
        view->release();
        drainPool();
        ScriptHostFixture::TearDown();
    }

    template <class T>
    void exposeNative(const char* name, T* native) {
        // The global is rooted and its realm entered before the conversion, because both the new
        // value and the property belong to that realm.
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue value(cx, nativeToScriptValue(cx, native));
        JS_SetProperty(cx, global, name, value);
    }

    static void drainPool() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }
    static void runFrame(float seconds = 1.0f / 60) {
        // Only the scheduler advances, by the given seconds; nothing is drawn and the autorelease
        // pool is not drained.
        cocos2d::Director::getInstance()->getScheduler()->update(seconds);
    }

    void touch(void (cocos2d::ViewInput::*phase)(int, const int[], const float[], const float[]), float x, float y) {
        // The id is the same in each call, so down, move and up form one finger's touch. The
        // addresses of the locals serve as arrays of length one.
        const int id = 1;
        (view->getInput().*phase)(1, &id, &x, &y);
    }
    void down(float x, float y) { touch(&cocos2d::ViewInput::touchesBegan, x, y); }
    void move(float x, float y) { touch(&cocos2d::ViewInput::touchesMoved, x, y); }
    void up(float x, float y) { touch(&cocos2d::ViewInput::touchesEnded, x, y); }

    // What scripts noted, joined by " | ", and forgotten.
    std::string takeSeen() { return eval("var s = seen.join(' | '); seen = []; s"); }

    InputOnlyView* view = nullptr;
    cocos2d::Node* stage = nullptr;
};
