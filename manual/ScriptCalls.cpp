// The host's calls from native code into script functions.
#include "ProxyTables.h"
#include "ScriptingCore.h"

#include <js/CallAndConstruct.h>

namespace {

// An exception that reaches the top (no script below this call) is reported
// there, as the script engine reports uncaught exceptions; inside a script's
// own call it stays pending for that script to see.
void reportAtTopLevel(JSContext* cx) {
    // With no exception pending this does nothing, so callers may use it after any failure,
    // including a plain "not found".
    if (JS_IsExceptionPending(cx) && !JS::GetScriptedCallerGlobal(cx)) reportOrClearPendingException(cx);
}

} // namespace

// Runs the named method with the owner as `this`, in the owner's realm. True means that the call
// completed, whatever the method returned; that value is in `result`. An owner without the method
// gives false with no error, so a caller can offer optional callbacks.
bool ScriptingCore::callOwnerFunction(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args,
                                      JS::MutableHandleValue result) {
    if (!context_ || !owner.isObject()) return false;
    JSContext* cx = context_;
    JS::RootedObject object(cx, &owner.toObject());
    JSAutoRealm realm(cx, object);
    bool found = false;
    if (!JS_HasProperty(cx, object, name, &found) || !found) {
        reportAtTopLevel(cx);
        return false;
    }
    JS::RootedValue function(cx);
    // Only undefined counts as no method here. A null or a number passes this test, and the call
    // below then fails as a script error.
    if (!JS_GetProperty(cx, object, name, &function) || function.isUndefined()) {
        reportAtTopLevel(cx);
        return false;
    }
    const bool ok = JS_CallFunctionName(cx, object, name, args, result);
    if (!ok) reportAtTopLevel(cx);
    return ok;
}

bool ScriptingCore::callOwnerFunction(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args) {
    JS::RootedValue ignored(context_);
    return callOwnerFunction(owner, name, args, &ignored);
}

bool ScriptingCore::callOwnerFunction(JS::HandleValue owner, const char* name, uint32_t argc, JS::Value* argv) {
    JS::RootedValue ignored(context_);
    return callOwnerFunction(owner, name, argc, argv, &ignored);
}

bool ScriptingCore::callOwnerFunction(JS::HandleValue owner, const char* name, uint32_t argc, JS::Value* argv,
                                      JS::MutableHandleValue result) {
    // The array is used in place and not rooted here, so the caller must keep argv's values where
    // the collector sees them for the whole call.
    return callOwnerFunction(owner, name, JS::HandleValueArray::fromMarkedLocation(argc, argv), result);
}

bool ScriptingCore::callNativeOwnerFunction(void* native, const char* name, JSObject* argument) {
    ProxyRecord* record = jsb_find_proxy_by_native(native);
    if (!record || !context_) return false;
    JS::RootedValue owner(context_, JS::ObjectValue(*record->object));
    // The method gets one argument in either case: a missing object arrives as null, not as an
    // empty argument list.
    JS::RootedValue value(context_, argument ? JS::ObjectValue(*argument) : JS::NullValue());
    JS::RootedValue result(context_);
    if (!callOwnerFunction(owner, name, JS::HandleValueArray(value), &result)) return false;
    // Only the boolean true counts as consent; a method that returns 1 or a non-empty string gives
    // false, as does one that returns nothing.
    return result.isBoolean() && result.toBoolean();
}

void ScriptingCore::callFunctionValue(JS::HandleValue thisValue, JS::HandleValue function,
                                      const JS::HandleValueArray& args, JS::MutableHandleValue result) {
    // Nothing to call is no error when there is no `this` either. With a `this` but no function,
    // the call goes ahead and fails as a script error. On the early returns `result` keeps what it
    // held.
    if (function.isNullOrUndefined() && thisValue.isNullOrUndefined()) return;
    if (!context_ || !global_) return;
    JSContext* cx = context_;
    JS::RootedObject global(cx, getGlobal());
    JSAutoRealm realm(cx, global);
    // A `this` that is no object is passed as null; primitives are not wrapped.
    JS::RootedObject thisObject(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    if (!JS_CallFunctionValue(cx, thisObject, function, args, result)) reportAtTopLevel(cx);
}

void ScriptingCore::callFunctionValue(JS::HandleValue thisValue, JS::HandleValue function) {
    JS::RootedValue ignored(context_);
    callFunctionValue(thisValue, function, JS::HandleValueArray::empty(), &ignored);
}

bool ScriptingCore::hasScriptOverride(JS::HandleObject object, const std::string& name, JSNative native) {
    JSContext* cx = context_;
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, object, name.c_str(), &value)) {
        // A getter that throws counts as no override, and its exception is dropped so that it does
        // not surface in a later call.
        JS_ClearPendingException(cx);
        return false;
    }
    if (value.isNullOrUndefined()) return false;
    // Anything but the native itself overrides it, numbers and strings too:
    // the call that follows then fails as a script error.
    return !value.isObject() || !JS_IsNativeFunction(&value.toObject(), native);
}

bool ScriptingCore::forwardConfigToScript(int kind, std::string& text) {
    if (!context_ || !global_) return false;
    JSContext* cx = context_;
    JS::RootedObject global(cx, getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<2> args(cx);
    args[0].setInt32(kind);
    JSString* string = JS_NewStringCopyN(cx, text.data(), text.size());
    if (!string) return false;
    // The string goes straight into the rooted array, before any further call that could collect
    // or move it.
    args[1].setString(string);
    JS::RootedValue owner(cx, JS::ObjectValue(*global));
    return callOwnerFunction(owner, "__onParseConfig", args);
}
