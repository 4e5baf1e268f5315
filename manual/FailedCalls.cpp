#include "FailedCalls.h"

#include "BindingReport.h"
#include "JSStringHolder.h"

#include <jsfriendapi.h>
#include <cstdio>
#include <js/Object.h>
#include <js/PropertyAndElement.h>

namespace jsb {
namespace {

// The value of an own data property, or undefined (no getter runs).
JS::Value ownDataValue(JSContext* cx, JS::HandleObject object, JS::HandleId id) {
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> descriptor(cx);
    if (!JS_GetOwnPropertyDescriptorById(cx, object, id, &descriptor) || descriptor.get().isNothing() ||
        !descriptor.get()->hasValue()) {
        return JS::UndefinedValue();
    }
    return descriptor.get()->value();
}

std::string idText(JSContext* cx, JS::HandleId id) {
    if (!id.isString()) return {};
    JSStringHolder text(id.toString(), cx);
    return text.utf8();
}

// The name under which the current global holds the object, or "".
std::string globalNameOf(JSContext* cx, JS::HandleObject object) {
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!global || !JS_Enumerate(cx, global, &ids)) return {};
    JS::RootedId id(cx);
    for (size_t i = 0; i < ids.length(); ++i) {
        id = ids[i];
        const JS::Value value = ownDataValue(cx, global, id);
        if (value.isObject() && &value.toObject() == object) return idText(cx, id);
    }
    return {};
}

std::string functionName(JSContext* cx, JS::HandleObject function) {
    JSFunction* fun = JS_GetObjectFunction(function);
    JS::RootedString name(cx, fun ? JS_GetFunctionId(fun) : nullptr);
    if (!name) return "function";
    JSStringHolder text(name, cx);
    return text.utf8();
}

// What a call's this value says of the function's owner.
std::string ownerOf(JSContext* cx, const JS::Value& thisValue) {
    if (!thisValue.isObject()) return {};
    JS::RootedObject object(cx, &thisValue.toObject());
    if (JS_ObjectIsFunction(object)) return scriptPathOf(cx, object);
    if (object == JS::CurrentGlobalOrNull(cx)) return {};
    const JSClass* cls = JS::GetClass(object);
    if (cls == js::ObjectClassPtr) return globalNameOf(cx, object);
    return cls->name;
}

// What makes or reaches an object of a constructor's class: its own
// "getInstance" or "create", else its other static functions; "" when it
// has no function of its own.
std::string makingFunctions(JSContext* cx, JS::HandleObject constructor, const std::string& path) {
    for (const char* name : {"getInstance", "create"}) {
        bool found = false;
        if (JS_HasOwnProperty(cx, constructor, name, &found) && found) return path + "." + name + "()";
    }
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!JS_Enumerate(cx, constructor, &ids)) return {};
    JS::RootedId id(cx);
    for (size_t i = 0; i < ids.length(); ++i) {
        id = ids[i];
        const JS::Value value = ownDataValue(cx, constructor, id);
        if (value.isObject() && JS_ObjectIsFunction(&value.toObject())) return "the static functions of " + path;
    }
    return {};
}

#ifndef NDEBUG
// The natives that fail without a message of their own by design, by the
// class (or namespace, or class object) that holds them: their failures get
// the call's message above, and the check lets them be.
const char* const failingWithoutMessage[] = {
    // An argument that is not an array.
    "Frame.setEasingParams",
};

// The object along the this value's chain that holds the function `name`
// itself: "<its class>.<name>" (proxies are not looked through).
std::string holderPathOf(JSContext* cx, const JS::Value& thisValue, const std::string& name) {
    JS::RootedObject holder(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> descriptor(cx);
    while (holder && !js::IsProxy(holder)) {
        if (!JS_GetOwnPropertyDescriptor(cx, holder, name.c_str(), &descriptor)) break;
        if (descriptor.get().isSome()) {
            JS::RootedValue holderValue(cx, JS::ObjectValue(*holder));
            return ownerOf(cx, holderValue) + "." + name;
        }
        if (!JS_GetPrototype(cx, holder, &holder)) break;
    }
    JS_ClearPendingException(cx);
    return name;
}

bool failsWithoutMessageByDesign(const std::string& path) {
    for (const char* allowed : failingWithoutMessage) {
        if (path == allowed) return true;
    }
    return false;
}

void printFault(const std::string& owner, const std::string& name, const char* what) {
    std::fprintf(stderr, "jsb: FAULT: %s%s%s %s\n", owner.c_str(), owner.empty() ? "" : ".", name.c_str(), what);
}

// A failure that left no exception: a fault unless the native is one of
// those above.
void checkSilentFailure(JSContext* cx, const std::string& owner, const std::string& name, const JS::Value* vp) {
    if (failsWithoutMessageByDesign(holderPathOf(cx, vp[1], name))) return;
    printFault(owner, name, "failed without an exception");
}

bool checkSucceeded(JSContext* cx, const JS::Value* vp, const std::string& name) {
    if (!JS_IsExceptionPending(cx)) return true;
    // The owner is read with the exception set aside, then it goes on.
    JS::RootedValue exception(cx);
    JS_GetPendingException(cx, &exception);
    JS_ClearPendingException(cx);
    printFault(ownerOf(cx, vp[1]), name, "returned with an exception pending");
    JS_ClearPendingException(cx);
    JS_SetPendingException(cx, exception);
    return true;
}
#else
void checkSilentFailure(JSContext*, const std::string&, const std::string&, const JS::Value*) {}
#endif

bool raiseFailure(JSContext* cx, const std::string& owner, const std::string& name, unsigned argc) {
    const std::string call = owner.empty() ? name : owner + "." + name;
    jsbRaiseError(cx, "%s: the call failed (%u argument%s given)", call.c_str(), argc, argc == 1 ? "" : "s");
    return false;
}

} // namespace

bool explainFailedCall(JSContext* cx, const char* name, const JS::Value* vp, unsigned argc) {
    if (JS_IsExceptionPending(cx)) return false;
    const std::string owner = ownerOf(cx, vp[1]);
    checkSilentFailure(cx, owner, name, vp);
    JS_ClearPendingException(cx);
    return raiseFailure(cx, owner, name, argc);
}

bool explainFailedCallOf(JSContext* cx, JS::HandleObject callee, const JS::Value* vp, unsigned argc) {
    if (JS_IsExceptionPending(cx)) return false;
    const std::string owner = ownerOf(cx, vp[1]);
    const std::string name = functionName(cx, callee);
    checkSilentFailure(cx, owner, name, vp);
    JS_ClearPendingException(cx);
    return raiseFailure(cx, owner, name, argc);
}

#ifndef NDEBUG
bool checkSucceededCall(JSContext* cx, const char* name, const JS::Value* vp) { return checkSucceeded(cx, vp, name); }

bool checkSucceededCallOf(JSContext* cx, JS::HandleObject callee, const JS::Value* vp) {
    return !JS_IsExceptionPending(cx) || checkSucceeded(cx, vp, functionName(cx, callee));
}
#endif

void refuseConstruction(JSContext* cx, JS::HandleObject constructor) {
    const std::string path = scriptPathOf(cx, constructor);
    std::string use = makingFunctions(cx, constructor, path);
    JS_ClearPendingException(cx);
    if (use.empty()) use = "a subclass, or an engine function that returns one";
    jsbRaiseError(cx, "%s cannot be made with new: use %s", path.c_str(), use.c_str());
}

std::string scriptPathOf(JSContext* cx, JS::HandleObject function) {
    const std::string name = functionName(cx, function);
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!global || !JS_Enumerate(cx, global, &ids)) return name;
    JS::RootedString nameText(cx, JS_NewStringCopyZ(cx, name.c_str()));
    JS::RootedId nameId(cx);
    if (!nameText || !JS_StringToId(cx, nameText, &nameId)) return name;
    JS::RootedId id(cx);
    JS::RootedObject space(cx);
    for (size_t i = 0; i < ids.length(); ++i) {
        id = ids[i];
        const JS::Value value = ownDataValue(cx, global, id);
        // A namespace is a plain object; a proxy's traps are not run here.
        if (!value.isObject() || JS_ObjectIsFunction(&value.toObject()) || js::IsProxy(&value.toObject())) continue;
        space = &value.toObject();
        const JS::Value held = ownDataValue(cx, space, nameId);
        if (held.isObject() && &held.toObject() == function) return idText(cx, id) + "." + name;
    }
    return name;
}

} // namespace jsb
