/*
 * Lets script make a builder reader, read a file into a node graph or a scene, and be told when an
 * animation sequence ends. Apart from create, the natives first recover their engine object from
 * the call's this value, then check the arguments and call the engine. load and loadScene share
 * ccbReadGraph, which picks its engine call at compile time by AsScene. Registration adds the
 * functions to a class object and prototypes that already exist, so the builder classes have to be
 * registered first.
 */
#include "js_bindings_ccbreader.h"

#include "BindingClass.h"
#include "BindingReport.h"
#include "JSCCBAnimationWrapper.h"
#include "JSLayerLoader.h"
#include "ProxyTables.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_builder_auto.h"
#include "js_manual_conversions.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/RefPtr.h"
#include "studio/builder/CCBReader.h"
#include "FailedCalls.h"

#include <new>

namespace {

// Passed with __LINE__ to jsbReportError, so the report of a failed argument conversion names this
// source.
constexpr char unitSourcePath[] = "..\\manual\\cocosbuilder\\js_bindings_ccbreader.cpp";

using cocosbuilder::CCBAnimationManager;
using cocosbuilder::CCBReader;

// The native of the call's this object as a T (the this value made an
// object as the script engine computes it), or null.
template <class T>
T* ccbThisNative(JSContext* cx, const JS::CallArgs& args, JS::MutableHandleObject self) {
    // self comes back to the caller rooted, as setCompletedAnimationCallback also writes into that
    // object's reserved slots.
    if (!args.computeThis(cx, self) || !self) return nullptr;
    JS::RootedValue value(cx, JS::ObjectValue(*self));
    return nativeOfValue<T>(value);
}

// The engine object that a script value stands for, or null.
cocos2d::Ref* ccbOwnerOf(JS::HandleValue value) {
    ProxyRecord* record = value.isObject() ? jsb_find_proxy_by_object(&value.toObject()) : nullptr;
    return record && record->native ? record->ref : nullptr;
}

// "create": a reader of the shared loader library, in which the empty class
// name stands for script callback proxies.
bool js_cocos2dx_CCBReader_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocosbuilder::NodeLoaderLibrary* library = cocosbuilder::NodeLoaderLibrary::getInstance();
    // The loader goes into the shared library, so its effect is not confined to the reader made
    // here.
    library->registerNodeLoader("", JSLayerLoader::createLoader());
    CCBReader* reader = new (std::nothrow) CCBReader(library, nullptr, nullptr, nullptr);
    if (reader) reader->autorelease();
    args.rval().set(reader ? nativeToScriptValue(cx, reader) : JS::NullValue());
    return true;
}

// "load" and "loadScene": (file [, owner [, parent size]]) with a reader as
// this. Only "loadScene" insists on an owner when one is given.
template <bool AsScene>
bool ccbReadGraph(JSContext* cx, unsigned argc, JS::Value* vp, const char* nativeName) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    CCBReader* reader = ccbThisNative<CCBReader>(cx, args, &self);
    if (!reader) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    if (argc < 1 || argc > 3) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting 1 to 3", nativeName, argc);
        return false;
    }
    // Converting the other arguments can run script, so the owner is held before that begins and
    // until the graph is read. With load, a second argument that stands for no engine object
    // simply gives a null owner.
    cocos2d::RefPtr<cocos2d::Ref> owner(argc >= 2 ? ccbOwnerOf(args[1]) : nullptr);
    // An explicit null as the second argument is refused too, because the test goes by the
    // argument count; a scene without an owner is asked for with the file alone.
    if (AsScene && argc >= 2 && !owner) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    std::string file;
    bool ok = jsval_to_string(cx, args[0], &file);
    cocos2d::Size parentSize;
    // The size is not converted while an exception from the file name is pending. A name that
    // failed without an exception still lets the size convert, and the trailing ok keeps the
    // earlier failure.
    if (argc == 3) ok = !JS_IsExceptionPending(cx) && jsval_to_Size(cx, args[2], &parentSize) && ok;
    if (!ok) {
        jsbReportError(cx, unitSourcePath, __LINE__, nativeName, "Error processing arguments");
        return false;
    }
    // Keeps the reader alive through the read, whatever else lets go of it meanwhile.
    cocos2d::RefPtr<CCBReader> held(reader);
    if constexpr (AsScene) {
        cocos2d::Scene* scene = argc == 3 ? reader->createSceneWithNodeGraphFromFile(file.c_str(), owner.get(), parentSize)
                                          : reader->createSceneWithNodeGraphFromFile(file.c_str(), owner.get());
        args.rval().set(scene ? nativeToScriptValue(cx, scene) : JS::NullValue());
    } else {
        cocos2d::Node* root = argc == 3 ? reader->readNodeGraphFromFile(file.c_str(), owner.get(), parentSize)
                                        : reader->readNodeGraphFromFile(file.c_str(), owner.get());
        args.rval().set(root ? nativeToScriptValue(cx, root) : JS::NullValue());
    }
    return true;
}

bool js_cocos2dx_CCBReader_createSceneWithNodeGraphFromFile(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ccbReadGraph<true>(cx, argc, vp, "js_cocos2dx_CCBReader_createSceneWithNodeGraphFromFile");
}

bool js_cocos2dx_CCBReader_readNodeGraphFromFile(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ccbReadGraph<false>(cx, argc, vp, "js_cocos2dx_CCBReader_readNodeGraphFromFile");
}

// "setCompletedAnimationCallback" (this-object [, function]): the function
// runs with that this whenever the manager completes a sequence. Both are
// also kept in the manager object's reserved slots 0 and 1.
bool js_cocos2dx_CCBAnimationManager_setCompletedAnimationCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc == 0) {
        jsbRaiseError(cx, "js_cocos2dx_CCBAnimationManager_setCompletedAnimationCallback : wrong number of "
                          "arguments: 0, was expecting 1 or 2");
        return false;
    }
    JS::RootedObject self(cx);
    CCBAnimationManager* manager = ccbThisNative<CCBAnimationManager>(cx, args, &self);
    if (!manager) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    auto* holder = new JSCCBAnimationWrapper();
    holder->autorelease();
    holder->setCallbackThis(args[0]);
    if (argc >= 2) holder->setCallbackFunc(args[1]);
    // The cast turns the pointer into one for the base class that the engine calls through; it
    // holds because the target passed with it is a JSCCBAnimationWrapper.
    manager->setAnimationCompletedCallback(
        holder, static_cast<cocos2d::SEL_CallFunc>(&JSCCBAnimationWrapper::onAnimationCompleted));
    // With one argument the function slot is written as undefined, so a function from an earlier
    // call does not linger in slot 1.
    JS::RootedValue function(cx, argc >= 2 ? args[1] : JS::UndefinedValue());
    jsb_write_reserved_value(self, 0, args[0]);
    jsb_write_reserved_value(self, 1, function);
    args.rval().setUndefined();
    return true;
}

} // namespace

void js_bindings_ccbreader_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &ns);
    JS::RootedValue readerValue(cx);
    // Without cc._Reader nothing is defined, not even the manager's function.
    if (!JS_GetProperty(cx, ns, "_Reader", &readerValue) || !readerValue.isObject()) return;
    JS::RootedObject readerClass(cx, &readerValue.toObject());
    JS::RootedObject readerPrototype(cx, js_cocos2dx_builder_CCBReader_prototype);
    JS::RootedObject managerPrototype(cx, js_cocos2dx_builder_CCBAnimationManager_prototype);
    // Script can neither overwrite nor delete the functions.
    const unsigned attributes = JSPROP_READONLY | JSPROP_PERMANENT;
    // The 2 is only the length that the function reports to script; it limits nothing, and load
    // for one takes up to 3 arguments.
    JS_DefineFunction(cx, readerClass, "create", jsb::explained<js_cocos2dx_CCBReader_create>, 2, attributes);
    JS_DefineFunction(cx, readerClass, "loadScene",
                      jsb::explained<js_cocos2dx_CCBReader_createSceneWithNodeGraphFromFile>, 2, attributes);
    if (readerPrototype) {
        JS_DefineFunction(cx, readerPrototype, "load", jsb::explained<js_cocos2dx_CCBReader_readNodeGraphFromFile>, 2,
                          attributes);
    }
    if (managerPrototype) {
        JS_DefineFunction(cx, managerPrototype, "setCompletedAnimationCallback",
                          jsb::explained<js_cocos2dx_CCBAnimationManager_setCompletedAnimationCallback>, 2, attributes);
    }
}
