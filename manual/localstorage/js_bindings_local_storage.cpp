#include "js_bindings_local_storage.h"

#include "BindingReport.h"
#include "js_manual_conversions.h"

#include "storage/LocalStorage.h"
#include "FailedCalls.h"

#include <array>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\localstorage\\js_bindings_system_functions.cpp";

// Checks the count and converts every argument to a string (all of them,
// before reporting); false after reporting in the unit's form. Keys and
// values keep every code unit, as a browser's storage keeps them: two keys
// that differ only in a lone surrogate stay two keys. A well-formed string's
// text is its UTF-8, as stores written before hold it.
template <size_t N>
bool stringArguments(JSContext* cx, const JS::CallArgs& args, const char* native, std::array<std::string, N>* out) {
    if (args.length() != N) {
        JSB_REPORT(cx, native, "Invalid number of arguments");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < N; ++i) {
        ok = !JS_IsExceptionPending(cx) && jsval_to_string_exact(cx, args[i], &(*out)[i]) && ok;
    }
    if (!ok) JSB_REPORT(cx, native, "Error processing arguments");
    return ok;
}

// One storage native: its arguments as strings, then the action, which sets
// the result or raises the store's failure.
template <size_t N, bool (*Action)(JSContext*, const std::array<std::string, N>&, JS::MutableHandleValue)>
bool storageNative(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::array<std::string, N> strings;
    if (!stringArguments(cx, args, native, &strings)) return false;
    return Action(cx, strings, args.rval());
}

// A call that could not reach the store (locked by another program past the
// wait, closed) or that the store refused (a value over its limit) throws an
// error the script can catch, naming the call and the cause; what is stored
// stays as it was.
bool raiseStoreFailure(JSContext* cx, const char* call, const char* outcome, const std::string& failure) {
    JS_ReportErrorUTF8(cx, "sys.localStorage.%s: %s: %s", call, outcome, failure.c_str());
    return false;
}

bool getItem(JSContext* cx, const std::array<std::string, 1>& key, JS::MutableHandleValue result) {
    std::string value;
    std::string failure;
    if (localStorageGetItem(key[0], &value, &failure)) {
        result.set(jsval_from_string_exact(cx, value));
        return true;
    }
    if (!failure.empty()) return raiseStoreFailure(cx, "getItem", "the store cannot be read", failure);
    result.setNull();
    return true;
}

bool setItem(JSContext* cx, const std::array<std::string, 2>& keyAndValue, JS::MutableHandleValue result) {
    std::string failure;
    if (!localStorageSetItem(keyAndValue[0], keyAndValue[1], &failure)) {
        return raiseStoreFailure(cx, "setItem", "the value is not stored", failure);
    }
    result.setUndefined();
    return true;
}

bool removeItem(JSContext* cx, const std::array<std::string, 1>& key, JS::MutableHandleValue result) {
    std::string failure;
    if (!localStorageRemoveItem(key[0], &failure)) {
        return raiseStoreFailure(cx, "removeItem", "the key is not removed", failure);
    }
    result.setUndefined();
    return true;
}

bool clear(JSContext* cx, const std::array<std::string, 0>&, JS::MutableHandleValue result) {
    std::string failure;
    if (!localStorageClear(&failure)) return raiseStoreFailure(cx, "clear", "the store is not emptied", failure);
    result.setUndefined();
    return true;
}

const unsigned storageFlags = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;

} // namespace

bool JSB_localStorageGetItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    return storageNative<1, getItem>(cx, argc, vp, __func__);
}

bool JSB_localStorageSetItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    return storageNative<2, setItem>(cx, argc, vp, __func__);
}

bool JSB_localStorageRemoveItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    return storageNative<1, removeItem>(cx, argc, vp, __func__);
}

bool JSB_localStorageClear(JSContext* cx, unsigned argc, JS::Value* vp) {
    return storageNative<0, clear>(cx, argc, vp, __func__);
}

void localStorage_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject sys(cx, JS_NewPlainObject(cx));
    JS::RootedValue sysValue(cx, sys ? JS::ObjectValue(*sys) : JS::NullValue());
    JS_SetProperty(cx, global, "sys", sysValue);
    JS::RootedObject storage(cx, sys ? JS_NewPlainObject(cx) : nullptr);
    if (storage) {
        JS::RootedValue storageValue(cx, JS::ObjectValue(*storage));
        JS_SetProperty(cx, sys, "localStorage", storageValue);
        JS_DefineFunction(cx, storage, "getItem", jsb::explained<JSB_localStorageGetItem>, 1, storageFlags);
        JS_DefineFunction(cx, storage, "removeItem", jsb::explained<JSB_localStorageRemoveItem>, 1, storageFlags);
        JS_DefineFunction(cx, storage, "setItem", jsb::explained<JSB_localStorageSetItem>, 2, storageFlags);
        JS_DefineFunction(cx, storage, "clear", jsb::explained<JSB_localStorageClear>, 0, storageFlags);
    }
    localStorageInit("");
}
