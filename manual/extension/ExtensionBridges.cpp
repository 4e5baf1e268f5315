/*
 * Finds the script object behind an engine object and calls named methods on script objects for
 * the bridge classes, dealing with any pending exception before control goes back to the caller.
 */
#include "ExtensionBridges.h"

#include "ProxyTables.h"
#include "ScriptingCore.h"

namespace extensionBridges {

bool callMethod(JSObject* owner, const char* name, const JS::HandleValueArray& args, JS::MutableHandleValue result) {
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    if (!owner || !cx) return false;
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValue ownerValue(cx, JS::ObjectValue(*owner));
    JS::RootedValue property(cx);
    JS::RootedObject ownerObject(cx, owner);
    // The property is looked up before the call, so an optional method that the script left out
    // gives a quiet false; a getter that throws has its exception cleared here too.
    if (!JS_GetProperty(cx, ownerObject, name, &property) || property.isUndefined()) {
        if (JS_IsExceptionPending(cx)) reportOrClearPendingException(cx);
        return false;
    }
    const bool ok = host->callOwnerFunction(ownerValue, name, args, result);
    if (JS_IsExceptionPending(cx)) {
        reportOrClearPendingException(cx);
        return false;
    }
    return ok;
}

JS::Value scriptObjectOf(void* native) {
    ProxyRecord* record = native ? jsb_find_proxy_by_native(native) : nullptr;
    return record && record->object ? JS::ObjectValue(*record->object.get()) : JS::NullValue();
}

} // namespace extensionBridges
