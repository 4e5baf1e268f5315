// The script function PlistParser.parse over any text: it answers a value or
// undefined and leaves no exception pending. The input is read as a script's
// text is kept (WTF-8: a lone surrogate's three bytes give that code unit),
// so that it reaches the parser as any string a script can hold.
#include "FuzzCheck.h"
#include "FuzzScriptHost.h"
#include "ScriptText.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"

#include <jsapi.h>

FUZZ_WITHOUT_LEAK_CHECK_PER_INPUT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScriptHost run("var parser = cc.PlistParser.getInstance();",
                              {jsb_cocos2dx_auto_registerAll, cocos2d_specifics_registerAll});
    JSContext* cx = run.host->getContext();
    JS::RootedObject global(cx, run.host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValue parser(cx, evaluateInScope(cx, global, "cc.PlistParser.getInstance()"));
    FUZZ_CHECK(parser.isObject());
    JS::RootedObject parserObject(cx, &parser.toObject());
    JS::RootedString text(cx, newStringFromScriptText(cx, reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(text);
    JS::RootedValueArray<1> arguments(cx);
    arguments[0].setString(text);
    JS::RootedValue result(cx);
    FUZZ_CHECK(JS_CallFunctionName(cx, parserObject, "parse", arguments, &result));
    FUZZ_CHECK(!JS_IsExceptionPending(cx));
    return 0;
}
