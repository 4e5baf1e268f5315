#pragma once

#include "ScriptingCore.h"

// A global of the host's script as an integer, -1 when it is none; for
// benchmarks whose scripts report their progress in globals.
inline int readGlobalInt(ScriptingCore* host, const char* name) {
    JSContext* cx = host->getContext();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, global, name, &value) || !value.isInt32()) return -1;
    return value.toInt32();
}
