#pragma once

#include <jsapi.h>
#include <memory>
#include <string>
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
