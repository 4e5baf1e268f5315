#include "cocos2d_specifics.h"

#include "BindingClass.h"
#include "BindingReport.h"
#include "ProxyTables.h"
#include "ScriptingCore.h"
#include "ShaderNatives.h"
#include "js_manual_conversions.h"

#include "2d/Component.h"
#include "2d/Node.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <js/StableStringChars.h>
#include <js/CharacterEncoding.h>
#include <cstring>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\cocos2d_specifics.cpp";

using cocos2d::Component;
using cocos2d::Node;

// The native of `this` (the object the script engine makes of a primitive
// this is never tied to one), checked to be of class T.
template <class T>
T* thisNativeOf(const JS::CallArgs& args) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    return record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
}

// Runs the native lifecycle method of `this`. The host's called-from-script
// flag tells the engine not to send the event back to the script that is
// calling its base method. An exception that a child's own method threw on
// the way stays pending: it goes on to the calling script.
template <class T, void (T::*Method)()>
bool callNativeLifecycle(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    T* native = thisNativeOf<T>(args);
    if (!native) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object.");
        return false;
    }
    ScriptingCore::getInstance()->setInScriptCall(true);
    (native->*Method)();
    args.rval().setUndefined();
    return !JS_IsExceptionPending(cx);
}

template <void (cocos2d::Ref::*Method)()>
bool callReferenceCount(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocos2d::Ref* native = thisNativeOf<cocos2d::Ref>(args);
    if (!native) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object.");
        return false;
    }
    (native->*Method)();
    args.rval().setUndefined();
    return true;
}

// Which object a row defines its function on.
enum class Holder { ClassObject, Prototype, Cc, Math, Global, Console };

struct Row {
    Holder holder;
    const char* className;
    unsigned flags;
    const char* name;
    unsigned length;
    JSNative native;
};

constexpr unsigned readOnlyPermanent = JSPROP_READONLY | JSPROP_PERMANENT;
constexpr unsigned enumerablePermanent = JSPROP_ENUMERATE | JSPROP_PERMANENT;

#define JSB_PROTOTYPE_ROW(cls, name, length, native) {Holder::Prototype, cls, enumerablePermanent, name, length, native},
#define JSB_RETAIN_RELEASE_ROWS(cls)                                                                            \
    JSB_PROTOTYPE_ROW(cls, "retain", 0, js_cocos2dx_retain) JSB_PROTOTYPE_ROW(cls, "release", 0, js_cocos2dx_release)
#define JSB_CC_ROW(name, length, native) {Holder::Cc, nullptr, readOnlyPermanent, name, length, native},
#define JSB_MATH_ROW(name, length, native) {Holder::Math, nullptr, readOnlyPermanent, name, length, native},

// In the order of definition: a later definition of a name on the same
// object replaces an earlier one. The four search-path names replace the
// generated functions with the generated table's own attributes: the script
// engine refuses to make a permanent property non-enumerable.
const Row registrationTable[] = {
    JSB_RETAIN_RELEASE_ROWS("Node")
    JSB_PROTOTYPE_ROW("Node", "onEnter", 0, nodeOnEnterBase)
    JSB_PROTOTYPE_ROW("Node", "onExit", 0, nodeOnExitBase)
    JSB_PROTOTYPE_ROW("Node", "onEnterTransitionDidFinish", 0, nodeOnEnterTransitionDidFinishBase)
    JSB_PROTOTYPE_ROW("Node", "onExitTransitionDidStart", 0, nodeOnExitTransitionDidStartBase)
    JSB_RETAIN_RELEASE_ROWS("EventListener")
    JSB_RETAIN_RELEASE_ROWS("Touch")
    JSB_RETAIN_RELEASE_ROWS("GLProgram")
    JSB_PROTOTYPE_ROW("Component", "onEnter", 0, componentOnEnterBase)
    JSB_PROTOTYPE_ROW("Component", "onExit", 0, componentOnExitBase)
    JSB_RETAIN_RELEASE_ROWS("Scheduler")
    JSB_RETAIN_RELEASE_ROWS("ActionManager")
    JSB_PROTOTYPE_ROW("FileUtils", "setSearchResolutionsOrder", 1, js_cocos2dx_CCFileUtils_setSearchResolutionsOrder)
    JSB_PROTOTYPE_ROW("FileUtils", "setSearchPaths", 1, js_cocos2dx_CCFileUtils_setSearchPaths)
    JSB_PROTOTYPE_ROW("FileUtils", "getSearchPaths", 0, js_cocos2dx_CCFileUtils_getSearchPaths)
    JSB_PROTOTYPE_ROW("FileUtils", "getSearchResolutionsOrder", 0, js_cocos2dx_CCFileUtils_getSearchResolutionsOrder)
    JSB_PROTOTYPE_ROW("FileUtils", "createDictionaryWithContentsOfFile", 1,
                      js_cocos2dx_FileUtils_createDictionaryWithContentsOfFile)
    JSB_PROTOTYPE_ROW("FileUtils", "getDataFromFile", 1, js_cocos2dx_CCFileUtils_getDataFromFile)
    JSB_RETAIN_RELEASE_ROWS("Action")
    JSB_RETAIN_RELEASE_ROWS("Animation")
    JSB_RETAIN_RELEASE_ROWS("SpriteFrame")
    {Holder::Global, nullptr, readOnlyPermanent, "garbageCollect", 1, js_cocos2dx_garbageCollect},
    JSB_CC_ROW("pAdd", 1, js_cocos2dx_ccpAdd)
    JSB_CC_ROW("pDistanceSQ", 1, js_cocos2dx_ccpDistanceSQ)
    JSB_CC_ROW("pDistance", 1, js_cocos2dx_ccpDistance)
    JSB_CC_ROW("pSub", 0, js_cocos2dx_ccpSub)
    JSB_CC_ROW("pNeg", 0, js_cocos2dx_ccpNeg)
    JSB_CC_ROW("pMult", 0, js_cocos2dx_ccpMult)
    JSB_CC_ROW("pMidpoint", 0, js_cocos2dx_ccpMidpoint)
    JSB_CC_ROW("pDot", 0, js_cocos2dx_ccpDot)
    JSB_CC_ROW("pCross", 0, js_cocos2dx_ccpCross)
    JSB_CC_ROW("pPerp", 0, js_cocos2dx_ccpPerp)
    JSB_CC_ROW("pRPerp", 0, js_cocos2dx_ccpRPerp)
    JSB_CC_ROW("pProject", 0, js_cocos2dx_ccpProject)
    JSB_CC_ROW("pRotate", 0, js_cocos2dx_ccpRotate)
    JSB_CC_ROW("pNormalize", 0, js_cocos2dx_ccpNormalize)
    JSB_CC_ROW("pClamp", 2, js_cocos2dx_ccpClamp)
    JSB_CC_ROW("pLengthSQ", 1, js_cocos2dx_ccpLengthSQ)
    JSB_CC_ROW("pLength", 1, js_cocos2dx_ccpLength)
    JSB_MATH_ROW("obbGetCorners", 1, js_cocos2dx_ccobbGetCorners)
    JSB_MATH_ROW("obbIntersectsObb", 1, js_cocos2dx_ccobbIntersects)
    JSB_MATH_ROW("rayIntersectsObb", 1, js_cocos2dx_ccrayIntersectsObb)
    JSB_MATH_ROW("mat4CreateTranslation", 1, js_cocos2dx_ccmat4CreateTranslation)
    JSB_MATH_ROW("mat4CreateRotation", 1, js_cocos2dx_ccmat4CreateRotation)
    JSB_MATH_ROW("mat4Multiply", 2, js_cocos2dx_ccmat4Multiply)
    JSB_MATH_ROW("mat4MultiplyVec3", 2, js_cocos2dx_ccmat4MultiplyVec3)
    JSB_MATH_ROW("quatMultiply", 2, js_cocos2dx_ccquatMultiply)
    {Holder::Console, nullptr, readOnlyPermanent, "log", 1, js_console_log},
};

#undef JSB_PROTOTYPE_ROW
#undef JSB_RETAIN_RELEASE_ROWS
#undef JSB_CC_ROW
#undef JSB_MATH_ROW

// The object property of that name, or null when it holds no object.
JSObject* objectProperty(JSContext* cx, JS::HandleObject parent, const char* name) {
    JS::RootedValue value(cx);
    if (!parent || !JS_GetProperty(cx, parent, name, &value)) return nullptr;
    return value.isObject() ? &value.toObject() : nullptr;
}

// The object a row defines on, made when it is one of the namespaces that
// this unit creates; null for a class the core registration did not make.
JSObject* holderOf(JSContext* cx, const Row& row, JS::HandleObject global, JS::HandleObject cc) {
    JS::RootedObject holder(cx);
    switch (row.holder) {
    case Holder::Cc: return cc;
    case Holder::Global: return global;
    case Holder::Math: jsb::ensureNamespaceObject(cx, cc, "math", &holder); return holder;
    case Holder::Console: jsb::ensureNamespaceObject(cx, global, "console", &holder); return holder;
    case Holder::ClassObject: return objectProperty(cx, cc, row.className);
    case Holder::Prototype:
        holder = objectProperty(cx, cc, row.className);
        return objectProperty(cx, holder, "prototype");
    }
    return nullptr;
}

void defineRow(JSContext* cx, const Row& row, JS::HandleObject global, JS::HandleObject cc) {
    JS::RootedObject holder(cx, holderOf(cx, row, global, cc));
    if (!holder) return;
    if (!JS_DefineFunction(cx, holder, row.name, row.native, row.length, row.flags)) {
        cocos2d::log("cocos2d_specifics_registerAll: ERROR: \"%s\" could not be defined", row.name);
        reportOrClearPendingException(cx);
    }
}

} // namespace

#define JSB_DEFINE_LIFECYCLE_BASE(native, Class, method)                                                          \
    bool native(JSContext* cx, unsigned argc, JS::Value* vp) {                                                      \
        return callNativeLifecycle<Class, &Class::method>(cx, argc, vp);                                            \
    }

JSB_DEFINE_LIFECYCLE_BASE(nodeOnEnterBase, Node, onEnter)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnExitBase, Node, onExit)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnEnterTransitionDidFinishBase, Node, onEnterTransitionDidFinish)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnExitTransitionDidStartBase, Node, onExitTransitionDidStart)
JSB_DEFINE_LIFECYCLE_BASE(componentOnEnterBase, Component, onEnter)
JSB_DEFINE_LIFECYCLE_BASE(componentOnExitBase, Component, onExit)

bool js_cocos2dx_retain(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callReferenceCount<&cocos2d::Ref::retain>(cx, argc, vp);
}

bool js_cocos2dx_release(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callReferenceCount<&cocos2d::Ref::release>(cx, argc, vp);
}

bool js_cocos2dx_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS_GC(cx);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

JS::Value evaluateInScope(JSContext* cx, JS::HandleObject scope, const char* source) {
    JS::CompileOptions options(cx);
    options.setFileAndLine("(string)", 1);
    JS::RootedValue result(cx);
    JS::RootedString string(cx, source ? JS_NewStringCopyUTF8Z(cx, JS::ConstUTF8CharsZ(source, std::strlen(source)))
                                       : nullptr);
    JS::AutoStableStringChars chars(cx);
    JS::SourceText<char16_t> text;
    bool ok = string && chars.initTwoByte(cx, string) &&
              text.init(cx, chars.twoByteRange().begin().get(), chars.twoByteRange().length(),
                        JS::SourceOwnership::Borrowed);
    if (ok && JS_IsGlobalObject(scope)) {
        ok = JS::Evaluate(cx, options, text, &result);
    } else if (ok) {
        JS::RootedObjectVector chain(cx);
        ok = chain.append(scope) && JS::Evaluate(cx, chain, options, text, &result);
    }
    if (ok) return result;
    JS_ClearPendingException(cx);
    return JS::UndefinedValue();
}

JSObject* getObjectFromNamespace(JSContext* cx, JS::HandleObject ns, const char* name) {
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, ns, name, &value)) return nullptr;
    JS::RootedObject object(cx);
    if (!JS_ValueToObject(cx, value, &object) || !object) {
        JSB_REPORT(cx, "getObjectFromNamespace", "Error processing arguments");
        return nullptr;
    }
    return object;
}

void cocos2d_specifics_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject cc(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &cc);
    for (const Row& row : registrationTable) defineRow(cx, row, global, cc);
    registerShaderNatives(cx, cc);
}

bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsbRaiseError(cx, "js_console_log : wrong number of arguments");
        return false;
    }
    std::string text;
    if (!jsval_to_string(cx, args[0], &text)) {
        JSB_REPORT(cx, "js_console_log", "js_console_log : Error processing arguments");
        return false;
    }
    cocos2d::log("%s", text.c_str());
    args.rval().setUndefined();
    return true;
}
