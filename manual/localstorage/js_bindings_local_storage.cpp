#include "js_bindings_local_storage.h"

#include "BindingReport.h"
#include "js_manual_conversions.h"

#include "storage/LocalStorage.h"

#include <array>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\localstorage\\js_bindings_system_functions.cpp";

// Checks the count and converts every argument to a string (all of them,
// before reporting); false after reporting in the unit's form.
template <size_t N>
bool stringArguments(JSContext* cx, const JS::CallArgs& args, const char* native, std::array<std::string, N>* out) {
    if (args.length() != N) {
        JSB_REPORT(cx, native, "Invalid number of arguments");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < N; ++i) ok = jsval_to_string(cx, args[i], &(*out)[i]) && ok;
    if (!ok) JSB_REPORT(cx, native, "Error processing arguments");
    return ok;
}

const unsigned storageFlags = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;

} // namespace

bool JSB_localStorageGetItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::array<std::string, 1> key;
    if (!stringArguments(cx, args, __func__, &key)) return false;
    std::string value;
    if (localStorageGetItem(key[0], &value)) {
        args.rval().set(jsval_from_string(cx, value));
    } else {
        args.rval().setNull();
    }
    return true;
}

bool JSB_localStorageSetItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::array<std::string, 2> keyAndValue;
    if (!stringArguments(cx, args, __func__, &keyAndValue)) return false;
    localStorageSetItem(keyAndValue[0], keyAndValue[1]);
    args.rval().setUndefined();
    return true;
}

bool JSB_localStorageRemoveItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::array<std::string, 1> key;
    if (!stringArguments(cx, args, __func__, &key)) return false;
    localStorageRemoveItem(key[0]);
    args.rval().setUndefined();
    return true;
}

bool JSB_localStorageClear(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::array<std::string, 0> none;
    if (!stringArguments(cx, args, __func__, &none)) return false;
    localStorageClear();
    args.rval().setUndefined();
    return true;
}

void localStorage_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject sys(cx, JS_NewPlainObject(cx));
    JS::RootedValue sysValue(cx, sys ? JS::ObjectValue(*sys) : JS::NullValue());
    JS_SetProperty(cx, global, "sys", sysValue);
    JS::RootedObject storage(cx, sys ? JS_NewPlainObject(cx) : nullptr);
    if (storage) {
        JS::RootedValue storageValue(cx, JS::ObjectValue(*storage));
        JS_SetProperty(cx, sys, "localStorage", storageValue);
        JS_DefineFunction(cx, storage, "getItem", JSB_localStorageGetItem, 1, storageFlags);
        JS_DefineFunction(cx, storage, "removeItem", JSB_localStorageRemoveItem, 1, storageFlags);
        JS_DefineFunction(cx, storage, "setItem", JSB_localStorageSetItem, 2, storageFlags);
        JS_DefineFunction(cx, storage, "clear", JSB_localStorageClear, 0, storageFlags);
    }
    localStorageInit("");
}
