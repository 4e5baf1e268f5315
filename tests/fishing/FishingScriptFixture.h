#pragma once

#include "ScriptHostFixture.h"
#include "TqFishScript_AUTO.h"
#include "TqSoundManager_AUTO.h"
#include "audio/AudioEngine.h"

#include <js/GCAPI.h>
#include <memory>
#include <string>

// The script host with the two fishing classes published, inside its realm.
class FishingScriptFixture : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        host->addRegisterFunction(TqFishScript_AUTO_registerAll);
        host->addRegisterFunction(TqSoundManager_AUTO_registerAll);
        restartHost();
    }
    void TearDown() override {
        realm.reset();
        host->rebootHost(); // the list again holds the host's natives alone
        cocos2d::experimental::AudioEngine::end();
        ScriptHostFixture::TearDown();
    }

    // A new context and global: the objects of the old one are finalized.
    void restartHost() {
        realm.reset();
        host->startHost();
        cx = host->getContext();
        realm = std::make_unique<JSAutoRealm>(cx, host->getGlobal());
    }

    void collectGarbage() {
        JS::PrepareForFullGC(cx);
        JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    }

    // The message of the error that the source throws, "no exception" when it
    // throws none, or "<exception>" when it stops the script uncatchably.
    std::string thrownMessage(const std::string& source) {
        return eval("(function () { try { " + source +
                    "; return 'no exception'; } catch (e) { return '' + e.message; } })()");
    }

    std::unique_ptr<JSAutoRealm> realm;
};
