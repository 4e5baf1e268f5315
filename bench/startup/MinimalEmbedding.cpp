// The reference of the start-up benchmark: the least a program embedding the
// same SpiderMonkey does to run one line. It creates a context and a global,
// evaluates `log("started")` and prints the line as the client does.
#include <cstdio>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/Initialization.h>
#include <js/SourceText.h>
#include <jsapi.h>

namespace {

const JSClass globalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};

bool log(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedString text(cx, JS::ToString(cx, args.get(0)));
    JS::UniqueChars utf8 = text ? JS_EncodeStringToUTF8(cx, text) : nullptr;
    if (!utf8) return false;
    std::printf("JS: %s\n", utf8.get());
    std::fflush(stdout);
    args.rval().setUndefined();
    return true;
}

bool runOneLine(JSContext* cx) {
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &globalClass, nullptr, JS::FireOnNewGlobalHook, options));
    if (!global) return false;
    JSAutoRealm realm(cx, global);
    if (!JS::InitRealmStandardClasses(cx) || !JS_DefineFunction(cx, global, "log", log, 1, 0)) return false;
    const char line[] = "log(\"started\");";
    JS::SourceText<mozilla::Utf8Unit> source;
    if (!source.init(cx, line, sizeof(line) - 1, JS::SourceOwnership::Borrowed)) return false;
    JS::CompileOptions compileOptions(cx);
    compileOptions.setFileAndLine("main.js", 1);
    JS::RootedValue result(cx);
    return JS::Evaluate(cx, compileOptions, source, &result);
}

} // namespace

int main() {
    if (!JS_Init()) return 1;
    JSContext* cx = JS_NewContext(8 * 1024 * 1024);
    const bool ok = cx && JS::InitSelfHostedCode(cx) && runOneLine(cx);
    if (cx) JS_DestroyContext(cx);
    JS_ShutDown();
    return ok ? 0 : 1;
}
