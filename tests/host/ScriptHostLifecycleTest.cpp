/*
 * Takes the host through starts, a reboot and a shutdown, and checks what each leaves behind: the
 * registration list, the compiled scripts, the class records and the script globals. A start
 * replaces the context and global but keeps the list, while a shutdown empties the list too.
 * Because the tests change this state, TearDown reboots and starts the host again before the base
 * fixture's own teardown.
 */
#include "ClassTypeMap.h"
#include "ScriptHostFixture.h"

#include <vector>

namespace {

// Filled by the plain functions below, which have no object to record into. It outlives a test, so
// TearDown empties it.
std::vector<std::string> calls;

void recordFirst(JSContext*, JS::HandleObject) { calls.push_back("first"); }
void recordSecond(JSContext*, JS::HandleObject) { calls.push_back("second"); }
void defineMarker(JSContext* cx, JS::HandleObject global) {
    JS::RootedValue marker(cx, JS::Int32Value(1));
    JS_SetProperty(cx, global, "marker", marker);
}

class ScriptHostLifecycle : public ScriptHostFixture {
protected:
    void TearDown() override {
        // Leaves the list as a new host has it: the host's natives alone.
        host->rebootHost();
        host->startHost();
        // Cleared after the last start, so nothing recorded up to then reaches the next test.
        calls.clear();
        ScriptHostFixture::TearDown();
    }
};

TEST_F(ScriptHostLifecycle, RunsRegistrationsInOrderBehindTheHostNatives) {
    ASSERT_EQ(host->getRegistrationList().front(), &ScriptingCore::registerHostNatives);
    host->addRegisterFunction(recordFirst);
    host->addRegisterFunction(recordSecond);
    // Added a second time on purpose: duplicates are kept, and the function runs once for each
    // time it was added.
    host->addRegisterFunction(recordFirst);
    EXPECT_TRUE(calls.empty()) << "added functions wait for the next start";
    host->startHost();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(eval("typeof log + ' ' + typeof cc + ' ' + typeof __jsc__"), "function object object");
}

TEST_F(ScriptHostLifecycle, SecondStartMakesANewGlobalAndForgetsTheOldContextsRecords) {
    game.write("main.js", "var fromMain = 1;");
    ASSERT_TRUE(host->runScriptFile("main.js"));
    // Put in by hand with the present context and global, both of which the coming start replaces.
    // The record must be gone afterwards.
    classTypeMap.emplace("Probe", std::make_unique<ClassRecord>(cx, nullptr, host->getGlobal(), nullptr));
    const unsigned int generation = host->getContextGeneration();

    host->startHost();
    // The fixture's pointer still names the earlier context and has to be refreshed before eval is
    // used.
    cx = host->getContext();
    EXPECT_EQ(host->getContextGeneration(), generation + 1);
    EXPECT_TRUE(host->getCompiledScriptMap().empty());
    EXPECT_TRUE(classTypeMap.empty());
    EXPECT_EQ(eval("typeof fromMain"), "undefined");
    EXPECT_EQ(host->getRegistrationList().size(), 1u) << "a start does not change the list";
}

TEST_F(ScriptHostLifecycle, ShutdownEmptiesEverything) {
    // No start follows before the shutdown, so this function is not run there. It makes the list
    // longer than the host's natives.
    host->addRegisterFunction(defineMarker);
    game.write("main.js", "1;");
    ASSERT_TRUE(host->runScriptFile("main.js"));
    host->shutdownRuntime();
    EXPECT_EQ(host->getContext(), nullptr);
    EXPECT_TRUE(host->getRegistrationList().empty());
    EXPECT_TRUE(host->getCompiledScriptMap().empty());
    EXPECT_TRUE(classTypeMap.empty());
}

TEST_F(ScriptHostLifecycle, GlobalsHaveTheStandardClassesAndOnlyTheDebuggerGlobalHasDebugger) {
    EXPECT_EQ(eval("typeof Reflect + ' ' + typeof JSON + ' ' + typeof Promise + ' ' + typeof Debugger"),
              "object object function undefined");
    JS::RootedObject debugGlobal(cx, makeGlobalObject(cx, true));
    ASSERT_TRUE(debugGlobal);
    // The lookup has to run inside the new global's realm. Leaving the scope returns to the
    // previous one.
    JSAutoRealm realm(cx, debugGlobal);
    bool hasDebugger = false;
    ASSERT_TRUE(JS_HasProperty(cx, debugGlobal, "Debugger", &hasDebugger));
    EXPECT_TRUE(hasDebugger);
}

TEST_F(ScriptHostLifecycle, EngineProtocolAnswers) {
    EXPECT_EQ(host->getScriptLanguage(), 2);
    // Zero comes back although this test writes no main.js and defines no f, so the value does not
    // tell that a script ran.
    EXPECT_EQ(host->runString("1"), 0);
    EXPECT_EQ(host->runFile("main.js"), 0);
    EXPECT_EQ(host->runGlobalFunction("f"), 0);
    EXPECT_FALSE(host->onAssertFailed("x"));
    EXPECT_FALSE(host->isInScriptCall());
    host->setInScriptCall(true);
    EXPECT_TRUE(host->isInScriptCall());
    host->setInScriptCall(false);
    EXPECT_EQ(host->dispatchEngineEvent(nullptr), 0);
}

} // namespace
