/*
 * Holds the non-template half of the wrapper shapes: the failure reports, and the steps that give
 * a script object its native. The bool reports return false so that a wrapper can return them
 * directly as its own failure. A constructor gets its object from newScriptObjectFor, while "ctor"
 * checks an existing one with acceptsNewNative; both then call tieNewNative.
 */
#include "BindingShapes.h"

#include "RootRegistry.h"

#include <jsfriendapi.h>

namespace jsb {

bool reportInvalidThis(JSContext* cx, const WrapperSite& site) {
    jsbReportError(cx, site.unit, site.line, site.name, "%s : Invalid Native Object", site.name);
    return false;
}

bool reportBadArguments(JSContext* cx, const WrapperSite& site) {
    jsbReportError(cx, site.unit, site.line, site.name, "%s : Error processing arguments", site.name);
    return false;
}

// Method passes its smallest count as expected, so one that takes 1 to 2 arguments and is given 3
// reports "3, was expecting 1".
bool reportCount(JSContext* cx, const WrapperSite& site, unsigned given, unsigned expected) {
    jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting %u", site.name, given, expected);
    return false;
}

bool reportNoSignature(JSContext* cx, const WrapperSite& site) {
    jsbRaiseError(cx, "%s : wrong number of arguments", site.name);
    return false;
}

// Stopped, unlike Failed, makes the calling shapes return without adding a report of their own.
Converted reportMissingNative(const CallContext& call) {
    jsbReportError(call.cx, call.site.unit, call.site.line, call.site.name, "Invalid Native Object");
    return Converted::Stopped;
}

JSObject* newScriptObjectFor(JSContext* cx, const char* typeName) {
    ClassRecord* record = findClassRecord(typeName);
    return record ? newObjectOfClass(cx, *record) : nullptr;
}

bool acceptsNewNative(JSObject* object, const char* typeName) {
    const JSClass* cls = JS::GetClass(object);
    if (cls == js::ObjectClassPtr) return true;
    ClassRecord* record = findClassRecord(typeName);
    return record && cls == record->jsClass && object != record->prototype;
}

void tieNewNative(JSContext* cx, void* native, cocos2d::Ref* ref, JS::HandleObject object, const char* rootName,
                  const JS::CallArgs& args) {
    // An object that stood for another native lets go of it first (its pair
    // and its root): that native gets an object of its own when a script
    // next reaches it.
    jsb_drop_proxy_pair(nullptr, jsb_find_proxy_by_object(object));
    ProxyRecord* record = jsb_add_proxy_pair(native, object);
    // nativeOfRecord casts this pointer for engine classes, so it has to be set before "_ctor"
    // runs script that may call methods on the object.
    record->ref = ref;
    addNamedObjectRoot(cx, &record->object, rootName);
    bool hasCtor = false;
    // A lookup that fails counts as having no "_ctor", and its exception is dropped.
    if (!JS_HasProperty(cx, object, "_ctor", &hasCtor) || !hasCtor) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::RootedValue owner(cx, JS::ObjectValue(*object));
    ScriptingCore::getInstance()->callOwnerFunction(owner, "_ctor", args.length(), args.array());
    // The object is the constructor's result whatever "_ctor" did.
    if (JS_IsExceptionPending(cx)) reportOrClearPendingException(cx);
}

} // namespace jsb
