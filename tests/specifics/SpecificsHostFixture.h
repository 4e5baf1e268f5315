#pragma once

#include "ScriptHostFixture.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"
#include "localstorage/js_bindings_local_storage.h"

#include <cstdlib>

// The host with the core, hand-written and local-storage registrations, in
// the application's order (added once for the whole executable); local
// storage lives in the game folder.
class SpecificsHostFixture : public ScriptHostFixture {
protected:
    void SetUp() override {
        static const bool added = [] {
            ScriptingCore* core = ScriptingCore::getInstance();
            core->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
            core->addRegisterFunction(cocos2d_specifics_registerAll);
            core->addRegisterFunction(localStorage_registerAll);
            return true;
        }();
        (void)added;
        setenv("XDG_DATA_HOME", game.path().c_str(), 1);
        ScriptHostFixture::SetUp();
    }
};
