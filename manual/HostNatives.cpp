// The host's own script functions, defined on every new global first.
#include "ScriptingCore.h"

#include <js/Conversions.h>

namespace {

bool hostLog(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setUndefined();
    if (args.length() == 0) return true;
    JS::RootedString text(cx, JS::ToString(cx, args[0]));
    if (!text) {
        JS_ClearPendingException(cx);
        return true;
    }
    JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, text);
    if (utf8) scriptLog("%s", utf8.get());
    return true;
}

// The global's property `name` when it holds a value, else a new plain object
// stored under that name.
void ensureObjectProperty(JSContext* cx, JS::HandleObject global, const char* name) {
    JS::RootedValue current(cx);
    if (JS_GetProperty(cx, global, name, &current) && !current.isUndefined()) return;
    JS_ClearPendingException(cx);
    JS::RootedObject created(cx, JS_NewPlainObject(cx));
    JS::RootedValue value(cx, created ? JS::ObjectValue(*created) : JS::NullValue());
    JS_SetProperty(cx, global, name, value);
}

} // namespace

void ScriptingCore::registerHostNatives(JSContext* cx, JS::HandleObject global) {
    ensureObjectProperty(cx, global, "cc");
    JS::RootedObject jsc(cx, JS_NewPlainObject(cx));
    JS::RootedValue jscValue(cx, jsc ? JS::ObjectValue(*jsc) : JS::NullValue());
    JS_SetProperty(cx, global, "__jsc__", jscValue);
    JS_DefineFunction(cx, global, "log", hostLog, 0, JSPROP_READONLY | JSPROP_PERMANENT);
}
