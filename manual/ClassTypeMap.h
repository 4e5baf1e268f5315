#pragma once

#include <jsapi.h>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

// What the host knows of one bound native class: its script class, its
// prototype and the prototype of its parent class (null for a root class).
// The prototypes are rooted while the record lives.
struct ClassRecord {
    const JSClass* jsClass = nullptr;
    JS::PersistentRootedObject prototype;
    JS::PersistentRootedObject parentPrototype;

    ClassRecord(JSContext* cx, const JSClass* cls, JSObject* proto, JSObject* parentProto)
        : jsClass(cls), prototype(cx, proto), parentPrototype(cx, parentProto) {}
};

// Native type name (as typeid gives it) -> record. The first record of a
// name stays until the host shuts its context down, which empties the map.
using ClassTypeMap = std::unordered_map<std::string, std::unique_ptr<ClassRecord>>;
extern ClassTypeMap classTypeMap;

// The key of a native class.
template <class T>
const char* typeNameOf() {
    return typeid(T).name();
}

// The record under a key, or null.
ClassRecord* findClassRecord(const std::string& typeName);

// Records a class that a register function has just made, unless its type
// name has a record already. Returns the record that stays.
ClassRecord* recordClass(JSContext* cx, const std::string& typeName, const JSClass* jsClass, JSObject* prototype,
                         JSObject* parentPrototype);

// The script class for a native: the record of its dynamic type, else that
// of T; for classes without virtual functions only that of T.
template <class T>
ClassRecord* findScriptClass(T* native) {
    if constexpr (std::is_polymorphic<T>::value) {
        if (ClassRecord* record = findClassRecord(typeid(*native).name())) return record;
    }
    return findClassRecord(typeNameOf<T>());
}

// A new object of the record's class, with its prototype.
JSObject* newObjectOfClass(JSContext* cx, const ClassRecord& record);

// Whether the global property "initializing" is set, as the guarded
// constructors read it.
bool isInitializingFlagSet(JSContext* cx);

// The script constructor of the classes that scripts may construct only
// while "initializing" is set: a bare object with no native.
template <class T>
bool guardedConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!isInitializingFlagSet(cx)) {
        JS_ReportErrorUTF8(cx, "Constructor for the requested class is not available, please refer to the API reference.");
        return false;
    }
    ClassRecord* record = findClassRecord(typeNameOf<T>());
    if (!record) {
        JS_ReportErrorUTF8(cx, "Constructor for the requested class is not available, please refer to the API reference.");
        return false;
    }
    JSObject* object = newObjectOfClass(cx, *record);
    args.rval().set(object ? JS::ObjectValue(*object) : JS::NullValue());
    return true;
}

// The script constructor of classes that scripts may not construct: fails
// with "<Class> cannot be made with new: use <what makes one>".
bool refusingConstructor(JSContext* cx, unsigned argc, JS::Value* vp);
