/*
 * Registers script classes and links the class tables into one list. registerClass builds a
 * prototype with JS_InitClass, keeps it in the class's PrototypeSlot and records the class; a
 * child's registration reads its parent's slot, so the parent has to be registered first.
 */
#include "BindingClass.h"

#include "RootRegistry.h"
#include "ScriptingCore.h"
#include "base/Log.h"

namespace jsb {

PrototypeSlot noParent;

namespace {
// Constant-initialized, so it is null before the constructors of static records in other units
// run, whatever order those units start in.
const ExportedClass* exportedClassList = nullptr;
}

ExportedClass::ExportedClass(const char* script, const char* native, const char* (*type)(),
                             const char* constructorText, JSNative constructorNative, const PrototypeSlot* slot,
                             const ExportedWrapper* rows, size_t count)
    : scriptName(script), nativeName(native), typeName(type), constructorName(constructorText),
      constructor(constructorNative), prototype(slot), wrappers(rows), wrapperCount(count), next(exportedClassList) {
    // The initializer list already took the old head into next, so records made as A then B read
    // back as B, A, null.
    exportedClassList = this;
}

const ExportedClass* exportedClasses() { return exportedClassList; }

void PrototypeSlot::set(JSContext* cx, JSObject* prototype) {
    // The slot may still hold the prototype of a context that is gone.
    const unsigned int generation = ScriptingCore::getInstance()->getContextGeneration();
    // Assigning to a JS::Heap runs a barrier on its old value, so a cell left from an earlier
    // generation is emptied before the assignment below.
    if (generation != generation_) forgetHeapCell(cell_);
    generation_ = generation;
    cell_ = prototype;
    addNamedObjectRoot(cx, &cell_, "prototype");
}

JSObject* registerClass(JSContext* cx, JS::HandleObject ns, const PrototypeSlot& parentPrototype,
                        const ClassDescriptor& descriptor, const char* typeName, PrototypeSlot& prototypeGlobal) {
    JS::RootedObject parent(cx, parentPrototype.get());
    JS::RootedObject prototype(cx, JS_InitClass(cx, ns, parent, descriptor.jsClass, descriptor.constructor, 0,
                                                descriptor.properties, descriptor.functions, nullptr,
                                                descriptor.staticFunctions));
    if (!prototype) {
        // Its children become root classes; the rest of the unit goes on.
        cocos2d::log("jsb: the class \"%s\" could not be registered", descriptor.jsClass->name);
        JS_ClearPendingException(cx);
    }
    // Runs after a failure too: null replaces a prototype kept from an earlier registration, so
    // children cannot chain to the stale one.
    prototypeGlobal.set(cx, prototype);
    recordClass(cx, typeName, descriptor.jsClass, prototype, parent);
    return prototype;
}

void ensureNamespaceObject(JSContext* cx, JS::HandleObject parent, const std::string& name,
                           JS::MutableHandleObject out) {
    JS::RootedValue value(cx);
    // A property holding anything but an object (null, a number) counts as
    // absent: the new object replaces it.
    if (JS_GetProperty(cx, parent, name.c_str(), &value) && value.isObject()) {
        out.set(&value.toObject());
        return;
    }
    out.set(JS_NewPlainObject(cx));
    // A failed allocation stores null and leaves out null, which the caller has to expect.
    JS::RootedValue stored(cx, out ? JS::ObjectValue(*out) : JS::NullValue());
    JS_SetProperty(cx, parent, name.c_str(), stored);
}

} // namespace jsb
