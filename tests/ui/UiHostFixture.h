#pragma once

#include "InputOnlyView.h"
#include "ScriptHostFixture.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_ui_auto.h"
#include "cocos2d_specifics.h"
#include "ui/jsb_cocos2dx_ui_manual.h"

#include "2d/Node.h"
#include "app/Director.h"
#include "app/ViewInput.h"
#include "base/AutoreleasePool.h"
#include "events/EventDispatcher.h"

#include <string>

// The host with the core, the hand-written core and both widget units, in
// the application's order, and a running stage ("stage" in scripts) that
// takes touches played into a view without a surface; without a view in
// the director a touch's view point is its point in the scene.
class UiHostFixture : public ScriptHostFixture {
protected:
    void SetUp() override {
        static const bool added = [] {
            ScriptingCore* core = ScriptingCore::getInstance();
            core->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
            core->addRegisterFunction(cocos2d_specifics_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_ui_auto_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_ui_manual_registerAll);
            return true;
        }();
        (void)added;
        ScriptHostFixture::SetUp();
        view = new InputOnlyView();
        stage = cocos2d::Node::create();
        stage->retain();
        stage->onEnter();
        exposeNative("stage", stage);
    }

    void TearDown() override {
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
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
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

    void touch(void (cocos2d::ViewInput::*phase)(int, const int[], const float[], const float[]), float x, float y) {
        const int id = 1;
        (view->getInput().*phase)(1, &id, &x, &y);
    }
    void tap(float x, float y) {
        touch(&cocos2d::ViewInput::touchesBegan, x, y);
        touch(&cocos2d::ViewInput::touchesEnded, x, y);
    }

    InputOnlyView* view = nullptr;
    cocos2d::Node* stage = nullptr;
};
