#pragma once

// What the table files of the skeletal-animation unit share: the unit's
// source path, which their messages name, the script constructor that loads
// files, the functions that read a runtime record as a plain object, and the
// functions that always fail because an argument is a runtime record that no
// script value stands for.

#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_spine_auto.h"
#include "spine/jsb_cocos2dx_spine_manual.h"

#include <new>
#include <string>

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_spine_auto.cpp";

} // namespace

namespace jsb {

// The script constructor of a skeleton node: no arguments (nothing loaded),
// or a skeleton file and an atlas file with an optional scale. Any other
// count, or an argument that does not convert, ends in
// " : wrong number of arguments".
template <class T, const char* RootName>
struct SpineNodeConstructor {
    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        T* native = newNative(cx, args);
        if (!native) return reportNoSignature(cx, site);
        native->autorelease();
        JS::RootedObject object(cx, newScriptObjectFor(cx, typeNameOf<T>()));
        args.rval().set(object ? JS::ObjectValue(*object) : JS::NullValue());
        if (object) tieNewNative(cx, native, native, object, RootName, args);
        return true;
    }

private:
    static T* newNative(JSContext* cx, const JS::CallArgs& args) {
        if (args.length() == 0) return new (std::nothrow) T();
        if (args.length() != 2 && args.length() != 3) return nullptr;
        std::string skeletonFile;
        std::string atlasFile;
        double scale = 1.0;
        if (!jsval_to_string(cx, args[0], &skeletonFile) || !jsval_to_string(cx, args[1], &atlasFile)) return nullptr;
        if (args.length() == 3 && toNumber(cx, args[2], &scale) != Converted::Ok) return nullptr;
        return new (std::nothrow) T(skeletonFile, atlasFile, static_cast<float>(scale));
    }
};

// A getter of a runtime record, given to scripts as a plain object made by
// `Convert`; null while the node has no such record.
template <class Self, class Record, Record* (Self::*Getter)() const, JS::Value (*Convert)(JSContext*, Record*)>
struct RecordGetter {
    static constexpr unsigned minArgs = 0;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        Self* self = thisNative<Self>(cx, args, site);
        if (!self) return false;
        if (argc != 0) return reportCount(cx, site, argc, 0);
        Record* record = (self->*Getter)();
        args.rval().set(record ? Convert(cx, record) : JS::NullValue());
        return true;
    }
};

// "initWithData": its first argument would be skeleton data. One or two
// arguments (the second read as a boolean) end in
// " : Error processing arguments".
template <class Self>
struct SkeletonDataRefusal {
    static constexpr unsigned minArgs = 1;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!thisNative<Self>(cx, args, site)) return false;
        if (argc != 1 && argc != 2) return reportCount(cx, site, argc, 1);
        if (argc == 2) (void)JS::ToBoolean(args[1]);
        return reportBadArguments(cx, site);
    }
};

// The track listeners: their first argument would be a track entry. The
// callback is made of the second argument and let go again; no listener
// changes.
template <class Self, class Callback>
struct TrackListenerRefusal {
    static constexpr unsigned minArgs = 2;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!thisNative<Self>(cx, args, site)) return false;
        if (argc != 2) return reportCount(cx, site, argc, 2);
        JS::RootedObject thisObject(cx);
        const CallContext context{cx, thisObjectOf(args, thisObject), site};
        {
            Callback unused;
            Argument<Callback>::convert(context, args[1], unused);
        }
        return reportBadArguments(cx, site);
    }
};

// The event entry points: their third argument would be an event. The
// first, second and fourth are read as integers, their results unused.
template <class Self>
struct EventRecordRefusal {
    static constexpr unsigned minArgs = 4;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!thisNative<Self>(cx, args, site)) return false;
        if (argc != 4) return reportCount(cx, site, argc, 4);
        for (unsigned index : {0u, 1u, 3u}) {
            // A conversion that threw ends the call with its exception.
            int32_t unused = 0;
            if (!jsval_to_int32_t(cx, args[index], &unused) && JS_IsExceptionPending(cx)) return false;
        }
        return reportBadArguments(cx, site);
    }
};

} // namespace jsb

// A skeleton class: `js_cocos2dx_spine_<Class>` over spine::<Class>,
// published as `scriptName`, rooted under its full name.
#define JSB_SPINE_CLASS(Class, scriptName, parentPrototype, FUNCTIONS, STATICS)                                    \
    constexpr char js_cocos2dx_spine_##Class##_rootName[] = "spine::" #Class;                                      \
    bool js_cocos2dx_spine_##Class##_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {                    \
        static constexpr jsb::WrapperSite site{"js_cocos2dx_spine_" #Class "_constructor", unitSourcePath,         \
                                               __LINE__};                                                          \
        if (jsb::SpineNodeConstructor<spine::Class, js_cocos2dx_spine_##Class##_rootName>::call(cx, argc, vp,      \
                                                                                                site))             \
            return jsb::checkSucceededCall(cx, #Class, vp);                                                        \
        return jsb::explainFailedCall(cx, #Class, vp, argc);                                                       \
    }                                                                                                              \
    JSB_DEFINE_CLASS(js_cocos2dx_spine, Class, scriptName, spine::Class, "spine::" #Class, parentPrototype,        \
                     js_cocos2dx_spine_##Class##_constructor, FUNCTIONS, STATICS)

// The static "create" over createWithFile: two file names and an optional scale.
#define JSB_SPINE_CREATE(Class, F)                                                                                 \
    F("create", js_cocos2dx_spine_##Class##_createWithFile,                                                        \
      (jsb::StaticOverloaded<jsb::Candidate<&spine::Class::createWithFile, jsb::defaults::oneFloat>>))
