#pragma once

// What the table files of the studio unit share: the unit's source path,
// which their messages name, a class's definition by the namespace of its
// engine class, the "create" row of the classes that have one, and the shape
// of the functions that take the editor's binary reader.

#include "auto/cocos2dx/ActionClasses.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_studio_auto.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_studio_auto.cpp";

} // namespace

#include "cocostudio/StudioEnumValues.h"

// A class that scripts construct: `NativeType`, rooted under its full name.
#define JSB_STUDIO_CLASS(Class, NativeType, parentPrototype, FUNCTIONS, STATICS)                                   \
    constexpr char js_cocos2dx_studio_##Class##_rootName[] = #NativeType;                                          \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx_studio, Class, NativeType)                                                  \
    JSB_DEFINE_CLASS(js_cocos2dx_studio, Class, #Class, NativeType, #NativeType, parentPrototype,                  \
                     js_cocos2dx_studio_##Class##_constructor, FUNCTIONS, STATICS)

// A class of cocostudio or cocostudio::timeline that scripts construct.
#define JSB_STUDIO_COCOSTUDIO_CLASS(Class, parentPrototype, FUNCTIONS, STATICS)                                   \
    JSB_STUDIO_CLASS(Class, cocostudio::Class, parentPrototype, FUNCTIONS, STATICS)
#define JSB_STUDIO_TIMELINE_CLASS(Class, parentPrototype, FUNCTIONS, STATICS)                                     \
    JSB_STUDIO_CLASS(Class, cocostudio::timeline::Class, parentPrototype, FUNCTIONS, STATICS)

// A class of cocostudio that scripts may not construct, under its script name.
#define JSB_STUDIO_REFUSING_CLASS(Class, scriptName, parentPrototype, FUNCTIONS, STATICS)                         \
    JSB_DEFINE_CLASS(js_cocos2dx_studio, Class, scriptName, cocostudio::Class, "cocostudio::" #Class,              \
                     parentPrototype, refusingConstructor, FUNCTIONS, STATICS)

// The static "create" without arguments.
#define JSB_STUDIO_CREATE(NativeType, Class, F)                                                                   \
    F("create", js_cocos2dx_studio_##Class##_create, (jsb::Static<&NativeType::create>))

namespace jsb {

// A function whose engine member takes the editor's binary reader, which no
// script value stands for: it never reaches the engine. After the this
// lookup and the count, the file name is converted (its outcome unused) when
// `NameFirst`, then each object argument at the places given must have a
// native (else the bare "Invalid Native Object"); then the call ends in
// " : Error processing arguments".
template <class Self, unsigned Count, bool NameFirst, unsigned... ObjectPlaces>
struct BinaryReaderRefusal {
    static constexpr unsigned minArgs = Count;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!thisNative<Self>(cx, args, site)) return false;
        if (argc != Count) return reportCount(cx, site, argc, Count);
        if constexpr (NameFirst) {
            std::string ignored;
            if (!jsval_to_string(cx, args[0], &ignored)) JS_ClearPendingException(cx);
        }
        JS::RootedObject thisObject(cx);
        const CallContext context{cx, thisObjectOf(args, thisObject), site};
        for (unsigned place : {ObjectPlaces...}) {
            if (!args[place].isObject()) continue;
            ProxyRecord* record = jsb_find_proxy_by_object(&args[place].toObject());
            if (!record || !record->native) return (reportMissingNative(context), false);
        }
        return reportBadArguments(cx, site);
    }
};

} // namespace jsb
