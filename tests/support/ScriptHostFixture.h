#pragma once

#include "ScriptingCore.h"
#include "TempFolder.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>
#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <string>

// Ends the script host after the last test, so the engine shuts down and its
// memory goes back before the leak check.
class ScriptHostShutdown : public ::testing::Environment {
public:
    void TearDown() override { cocos2d::ScriptEngineManager::destroyInstance(); }
};
inline const bool scriptHostShutdownRegistered =
    (::testing::AddGlobalTestEnvironment(new ScriptHostShutdown), true);

// Starts the script host with a fresh context and global in an empty game
// folder of its own; scripts of the test go in `game`.
class ScriptHostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::FileUtils::getInstance()->setSearchPaths({game.path()});
        host = ScriptingCore::getInstance();
        // Installed as the engine's script engine, as the application does,
        // so that natives that die untie their script objects.
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
        host->startHost();
        cx = host->getContext();
        ASSERT_NE(cx, nullptr);
    }

    void TearDown() override { cocos2d::FileUtils::getInstance()->setSearchPaths({}); }

    // Evaluates source in the host's global; returns the completion value's
    // string form, or "<exception>" when it throws (the exception is cleared).
    std::string eval(const std::string& source) { return evalIn(host->getGlobal(), source); }

    // The same in another global of the host.
    std::string evalIn(JSObject* target, const std::string& source) {
        cx = host->getContext();
        JS::RootedObject global(cx, target);
        JSAutoRealm realm(cx, global);
        JS::CompileOptions options(cx);
        options.setFileAndLine("test", 1);
        JS::SourceText<mozilla::Utf8Unit> text;
        if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) return "<init>";
        JS::RootedValue result(cx);
        if (!JS::Evaluate(cx, options, text, &result)) {
            JS_ClearPendingException(cx);
            return "<exception>";
        }
        JS::RootedString string(cx, JS::ToString(cx, result));
        if (!string) return "<tostring>";
        JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, string);
        return utf8 ? utf8.get() : "<utf8>";
    }

    TempFolder game;
    ScriptingCore* host = nullptr;
    JSContext* cx = nullptr;
};
