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
    for (size_t i = 0; i < N; ++i) ok = jsval_to_string_exact(cx, args[i], &(*out)[i]) && ok;
    if (!ok) JSB_REPORT(cx, native, "Error processing arguments");
    return ok;
}

// One storage native: its arguments as strings, then the action's result.
template <size_t N, JS::Value (*Action)(JSContext*, const std::array<std::string, N>&)>
bool storageNative(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::array<std::string, N> strings;
    if (!stringArguments(cx, args, native, &strings)) return false;
    args.rval().set(Action(cx, strings));
    return true;
}

JS::Value getItem(JSContext* cx, const std::array<std::string, 1>& key) {
    std::string value;
    return localStorageGetItem(key[0], &value) ? jsval_from_string_exact(cx, value) : JS::NullValue();
}

JS::Value setItem(JSContext*, const std::array<std::string, 2>& keyAndValue) {
    localStorageSetItem(keyAndValue[0], keyAndValue[1]);
    return JS::UndefinedValue();
}

JS::Value removeItem(JSContext*, const std::array<std::string, 1>& key) {
    localStorageRemoveItem(key[0]);
    return JS::UndefinedValue();
}

JS::Value clear(JSContext*, const std::array<std::string, 0>&) {
    localStorageClear();
    return JS::UndefinedValue();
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
