/*
 * Keeps the one registry that ties native type names to script classes and makes script objects
 * from its records. Register functions fill it through recordClass, and later lookups get plain
 * pointers that the map goes on owning. The two remaining functions serve script constructors: one
 * reads the global flag that the guarded ones obey, the other is a constructor that always fails.
 */
#include "ClassTypeMap.h"

#include "FailedCalls.h"
#include "ScriptingCore.h"

ClassTypeMap classTypeMap;

ClassRecord* findClassRecord(const std::string& typeName) {
    auto found = classTypeMap.find(typeName);
    return found == classTypeMap.end() ? nullptr : found->second.get();
}

ClassRecord* recordClass(JSContext* cx, const std::string& typeName, const JSClass* jsClass, JSObject* prototype,
                         JSObject* parentPrototype) {
    auto found = classTypeMap.find(typeName);
    if (found != classTypeMap.end()) return found->second.get();
    auto record = std::make_unique<ClassRecord>(cx, jsClass, prototype, parentPrototype);
    // Taken before the move, which empties `record`. The pointer survives later insertions, since
    // a rehash moves the map's unique_ptrs and not the records they own.
    ClassRecord* kept = record.get();
    classTypeMap.emplace(typeName, std::move(record));
    return kept;
}

JSObject* newObjectOfClass(JSContext* cx, const ClassRecord& record) {
    JS::RootedObject prototype(cx, record.prototype);
    return JS_NewObjectWithGivenProto(cx, record.jsClass, prototype);
}

bool isInitializingFlagSet(JSContext* cx) {
    JS::RootedObject global(cx, ScriptingCore::getInstance()->getGlobal());
    if (!global) return false;
    JS::RootedValue flag(cx);
    if (!JS_GetProperty(cx, global, "initializing", &flag)) {
        JS_ClearPendingException(cx);
        return false;
    }
    // Read as a boolean without a type test: only undefined, null, false and
    // the number 0 count as unset.
    if (flag.isUndefined() || flag.isNull()) return false;
    if (flag.isBoolean()) return flag.toBoolean();
    // NaN differs from 0 and so counts as set, while -0 counts as unset.
    if (flag.isNumber()) return flag.toNumber() != 0;
    return true;
}

bool refusingConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::RootedObject constructor(cx, &JS::CallArgsFromVp(argc, vp).callee());
    jsb::refuseConstruction(cx, constructor);
    return false;
}
