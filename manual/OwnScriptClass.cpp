/*
 * Publishes script classes, makes the objects for their constructors, and later recovers the
 * native from a call's this-object, checked against the class the object was made with.
 */
#include "OwnScriptClass.h"

#include "BindingReport.h"

#include <js/PropertyAndElement.h>

namespace ownscriptclass {

void initClass(JSContext* cx, JS::HandleObject global, const JSClass* cls, JSNative constructor,
               const JSFunctionSpec* functions) {
    JS::RootedObject noParent(cx);
    JS_InitClass(cx, global, noParent, cls, constructor, 0, nullptr, functions, nullptr, nullptr);
}

void* nativeOfThis(JSContext* cx, const JS::CallArgs& args, const JSClass* cls, const char* functionName) {
    JS::RootedObject self(cx);
    if (!args.computeThis(cx, &self)) return nullptr;
    // The class is compared before the slot is read: an object of another class may lack slot 0 or
    // keep something else there.
    if (void* native = JS::GetClass(self) == cls ? nativeOfObject<void>(self) : nullptr) return native;
    jsbRaiseError(cx, "Invalid object call for function %s", functionName);
    return nullptr;
}

JSObject* newObjectForCall(JSContext* cx, const JS::CallArgs& args, const JSClass* cls) {
    JS::RootedObject constructor(cx, &args.callee());
    JS::RootedValue prototype(cx);
    if (!JS_GetProperty(cx, constructor, "prototype", &prototype)) return nullptr;
    // If "prototype" is not an object, the new object gets a null prototype and so inherits none
    // of the class's functions.
    JS::RootedObject proto(cx, prototype.isObject() ? &prototype.toObject() : nullptr);
    return JS_NewObjectWithGivenProto(cx, cls, proto);
}

} // namespace ownscriptclass
