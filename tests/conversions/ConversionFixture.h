#pragma once

#include "ClassTypeMap.h"
#include "ProxyTables.h"
#include "ScriptHostFixture.h"
#include "ScriptProxies.h"
#include "base/AutoreleasePool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/SourceText.h>
#include <mozilla/Maybe.h>
#include <string>
#include <vector>

// One row of a converter table: a script expression, whether the converter
// accepts it, and what it stores then.
template <class T>
struct Row {
    const char* source;
    bool accepted;
    T stored;
};

// A started host with the test inside its global's realm, and the means to
// make script values from source and to look at what a converter left.
class Conversions : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        global.emplace(cx, host->getGlobal());
        realm.emplace(cx, *global);
    }

    void TearDown() override {
        JS_ClearPendingException(cx);
        realm.reset();
        global.reset();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        ScriptHostFixture::TearDown();
    }

    // The value of a script expression; fails the test when it throws.
    JS::Value value(const std::string& expression) {
        JS::CompileOptions options(cx);
        options.setFileAndLine("value", 1);
        JS::SourceText<mozilla::Utf8Unit> text;
        const std::string source = "(" + expression + ")";
        JS::RootedValue result(cx);
        if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed) ||
            !JS::Evaluate(cx, options, text, &result)) {
            ADD_FAILURE() << "cannot evaluate " << expression;
            JS_ClearPendingException(cx);
            return JS::UndefinedValue();
        }
        return result;
    }

    // Runs a converter over a table. A refused value must leave out as it was
    // (the converters' callers rely on it), so out starts as a marker.
    template <class T, class Converter>
    void expectTable(Converter convert, const std::vector<Row<T>>& rows, T marker) {
        for (const Row<T>& row : rows) {
            SCOPED_TRACE(row.source);
            JS::RootedValue v(cx, value(row.source));
            T out = marker;
            EXPECT_EQ(convert(cx, v, &out), row.accepted);
            EXPECT_EQ(out, row.accepted ? row.stored : marker);
            EXPECT_FALSE(JS_IsExceptionPending(cx));
        }
    }

    // The two log lines of a report in the binding form.
    static testing::Matcher<std::string> bindingReport(const std::string& function, const std::string& message) {
        return testing::MatchesRegex("jsb: ERROR: File \\.\\.\\\\manual\\\\js_manual_conversions\\.cpp: Line: [0-9]+, "
                                     "Function: " + function + "\n" + message + "\n");
    }

    // Sets a global property, for scripts that then look at a made value.
    void setGlobal(const char* name, JS::HandleValue v) { ASSERT_TRUE(JS_SetProperty(cx, *global, name, v)); }

    // The message of the pending exception (cleared), or "" when none is pending.
    std::string takeExceptionMessage() {
        JS::RootedValue exception(cx);
        if (!JS_GetPendingException(cx, &exception)) return "";
        JS_ClearPendingException(cx);
        if (exception.isObject()) {
            JS::RootedObject error(cx, &exception.toObject());
            if (!JS_GetProperty(cx, error, "message", &exception)) return "<no message>";
        }
        JS::RootedString text(cx, JS::ToString(cx, exception));
        if (!text) {
            JS_ClearPendingException(cx);
            return "<no text>";
        }
        JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, text);
        return utf8 ? utf8.get() : "<utf8>";
    }

    mozilla::Maybe<JS::PersistentRootedObject> global;
    mozilla::Maybe<JSAutoRealm> realm;
};

// An engine class published to scripts, for the converters that meet script
// objects standing for natives.
class TestNode : public cocos2d::Ref {};

inline const JSClassOps testNodeOps = {};
inline const JSClass testNodeClass = {"TestNode", jsbProxiedClassFlags(0), &testNodeOps};

inline void registerTestNode(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject none(cx);
    JS::RootedObject proto(cx, JS_InitClass(cx, global, none, &testNodeClass, refusingConstructor, 0, nullptr,
                                            nullptr, nullptr, nullptr));
    recordClass(cx, typeNameOf<TestNode>(), &testNodeClass, proto, none);
}

class BoundConversions : public Conversions {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        host->addRegisterFunction(registerTestNode);
        host->startHost();
        cx = host->getContext();
        global.emplace(cx, host->getGlobal());
        realm.emplace(cx, *global);
    }

    void TearDown() override {
        Conversions::TearDown();
        host->rebootHost(); // the list again holds the host's natives alone
    }

    // A new autoreleased native with its script object.
    TestNode* makeBoundNode(JS::MutableHandleValue object) {
        auto* node = new TestNode();
        node->autorelease();
        object.set(nativeToScriptValue(cx, node));
        return node;
    }
};
