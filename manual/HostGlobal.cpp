/*
 * Builds script globals and gives a context its security setup. installHostSecurity trusts the one
 * static principals object, and makeGlobalObject stamps the same object on each global it creates,
 * then adds the standard classes, Reflect.parse and, on request, Debugger. A failing step yields
 * null.
 */
#include "HostGlobal.h"

#include "ScriptingCore.h"

#include <js/Debug.h>
#include <js/GlobalObject.h>
#include <js/Principals.h>

namespace {

// The principals of every global the host makes. One reference is held for
// the whole process, so the engine never destroys them.
struct HostPrincipals final : public JSPrincipals {
    HostPrincipals() { refcount = 1; }
    bool write(JSContext*, JSStructuredCloneWriter*) override { return false; }
    bool isSystemOrAddonPrincipal() override { return true; }
};

HostPrincipals hostPrincipals;

bool allowScriptEval(JSContext*, JS::RuntimeCode, JS::HandleString) { return true; }

const JSSecurityCallbacks hostSecurityCallbacks = {allowScriptEval, nullptr};

void finalizeGlobal(JS::GCContext*, JSObject*) {}

const JSClassOps hostGlobalClassOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeGlobal, nullptr, nullptr,
    JS_GlobalObjectTraceHook,
};

} // namespace

const JSClass hostGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS | JSCLASS_FOREGROUND_FINALIZE, &hostGlobalClassOps};

void installHostSecurity(JSContext* cx) {
    JS_SetTrustedPrincipals(cx, &hostPrincipals);
    // The context keeps this pointer rather than a copy, so the callbacks need static storage.
    JS_SetSecurityCallbacks(cx, &hostSecurityCallbacks);
}

JSObject* makeGlobalObject(JSContext* cx, bool withDebugger) {
    JS::RealmOptions options;
    // The new-global hook is held back here and fired by hand at the end, so a debugger first sees
    // a finished global.
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &hostGlobalClass, &hostPrincipals,
                                                   JS::DontFireOnNewGlobalHook, options));
    if (!global) return nullptr;
    // InitRealmStandardClasses fills the current realm, so the new one must be entered first.
    JSAutoRealm realm(cx, global);
    if (!JS::InitRealmStandardClasses(cx)) return nullptr;
    if (!JS_InitReflectParse(cx, global)) return nullptr;
    if (withDebugger && !JS_DefineDebuggerObject(cx, global)) return nullptr;
    JS_FireOnNewGlobalObject(cx, global);
    return global;
}
